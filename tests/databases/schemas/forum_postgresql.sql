-- Forum: the database of a discussion board, as its installer creates it.
-- Run once on an empty database: psql -f forum_postgresql.sql

create type post_state as enum ('draft', 'published', 'hidden');
create domain email_address as varchar(254) check (value like '%_@_%');

create sequence forum_user_seq start 1000;

create table forum_user (
    user_id     integer default nextval('forum_user_seq') not null primary key,
    login       varchar(40) not null,
    email       email_address not null,
    joined      timestamp with time zone default now() not null,
    posts       integer default 0 not null check (posts >= 0),
    is_admin    boolean default false not null,
    signature   text
);
create unique index forum_user_login on forum_user (lower(login));
comment on table forum_user is 'Everyone who may sign in';
comment on column forum_user.login is 'The name shown beside each post';

create table user_group (
    group_id    serial primary key,
    name        varchar(60) not null unique,
    colour      char(6) default 'ffffff'
);

create table group_member (
    group_id    integer not null references user_group on delete cascade,
    user_id     integer not null references forum_user on delete cascade,
    since       date default current_date,
    primary key (group_id, user_id)
);

create table category (
    category_id serial primary key,
    title       varchar(100) not null,
    position    smallint default 0 not null
);

create table board (
    board_id    serial primary key,
    category_id integer not null references category (category_id) on delete restrict,
    parent_id   integer references board (board_id) on delete set null,
    title       varchar(100) not null,
    description text default '',
    topics      integer default 0 not null,
    locked      boolean default 'f' not null
);
create index board_category on board (category_id, title);

create table topic (
    topic_id    bigserial primary key,
    board_id    integer not null references board on delete cascade,
    author_id   integer references forum_user (user_id) on delete set null,
    subject     varchar(200) not null,
    created     timestamp default now() not null,
    views       bigint default 0 not null,
    sticky      boolean default false not null
);
create index topic_board_created on topic (board_id, created desc);
create index topic_sticky on topic (board_id) where sticky;

create table post (
    post_id     bigserial primary key,
    topic_id    bigint not null references topic on delete cascade,
    author_id   integer references forum_user (user_id) on delete set null,
    state       post_state default 'published' not null,
    body        text not null,
    posted      timestamp default now() not null,
    edited      timestamp,
    search      tsvector
);
create index post_topic on post (topic_id, posted);
create index post_search on post using gin (search);
comment on column post.search is 'Kept by the trigger below';

create table attachment (
    attachment_id serial primary key,
    post_id     bigint not null references post on delete cascade,
    file_name   varchar(255) not null,
    mime_type   varchar(100) default 'application/octet-stream' not null,
    size_bytes  integer not null check (size_bytes between 0 and 10485760),
    content     bytea
);

create table poll (
    poll_id     serial primary key,
    topic_id    bigint not null unique references topic on delete cascade,
    question    varchar(255) not null,
    closes      timestamp
);

create table poll_option (
    poll_id     integer not null references poll on delete cascade,
    option_no   smallint not null,
    label       varchar(100) not null,
    primary key (poll_id, option_no)
);

create table poll_vote (
    poll_id     integer not null,
    option_no   smallint not null,
    user_id     integer not null references forum_user on delete cascade,
    primary key (poll_id, user_id),
    foreign key (poll_id, option_no) references poll_option (poll_id, option_no) on delete cascade
);

create table private_message (
    message_id  serial primary key,
    sender_id   integer references forum_user (user_id) on delete set null,
    recipient_id integer not null references forum_user (user_id) on delete cascade,
    subject     varchar(200) default '(no subject)' not null,
    body        text not null,
    sent        timestamp default now() not null,
    read_at     timestamp
);
create index private_message_unread on private_message (recipient_id) where read_at is null;

create table ban (
    ban_id      serial primary key,
    user_id     integer references forum_user on delete cascade,
    ip_address  inet,
    reason      text,
    until       timestamp,
    check (user_id is not null or ip_address is not null)
);

create table subscription (
    user_id     integer not null references forum_user on delete cascade,
    topic_id    bigint not null references topic on delete cascade,
    notify      boolean default true not null,
    primary key (user_id, topic_id)
);

create table forum_setting (
    name        varchar(64) primary key,
    value       text not null default ''
);

create view topic_summary as
    select t.topic_id, t.subject, b.title as board, count(p.post_id) as replies
    from topic t join board b on b.board_id = t.board_id
    left join post p on p.topic_id = t.topic_id
    group by t.topic_id, t.subject, b.title;

create function post_search_update() returns trigger as $$
begin
    new.search := to_tsvector('simple', coalesce(new.body, ''));
    return new;
end;
$$ language plpgsql;

create trigger post_search_trigger before insert or update on post
    for each row execute procedure post_search_update();

insert into forum_setting (name, value) values ('title', 'Our board'), ('posts_per_page', '20');
