-- A shop, written by hand as SQLite takes it.
create table customer (
    id integer not null primary key,
    code char(8) not null unique,
    name varchar(40) not null default 'unknown',
    rating smallint check (rating between 1 and 5),
    status char(1) default 'A' check (status in ('A', 'B', 'C'))
);

create table orders (
    num integer not null,
    customer_id integer not null references customer (id) on update cascade on delete cascade,
    day date default '1/1/90',
    total numeric(8,2) default 0 not null,
    constraint pk_orders primary key (num),
    constraint ck_total check (total >= 0)
);

CREATE TABLE line (
    num integer not null,
    item integer not null,
    orig_num integer,
    orig_item integer,
    qty integer not null check (qty >= 1 and qty <= 99),
    note text, /* free text; it may say ')' */
    primary key (num, item),
    constraint fk_line_orders foreign key (num) references orders (num) on delete cascade,
    foreign key (orig_num, orig_item) references line (num, item) on delete set null
);

create unique index ix_customer_name on customer (name asc, code desc);
create index ix_orders_day on orders (day);

create view big_orders as
    select num, total / 2 as half
    from orders
    where total > 100;
