-- A shop, written by hand as PostgreSQL takes it.
create table public.customer (
    id integer not null,
    code char(8) not null,
    name varchar(40) not null default 'unknown',
    rating smallint,
    constraint pk_customer primary key (id),
    constraint ak_customer_code unique (code),
    constraint ck_rating check (rating between 1 and 5)
);

comment on table customer is 'Who buys';
comment on column customer.name is 'The customer''s name';

create table orders (
    num integer not null constraint pk_orders primary key,
    customer_id integer not null,
    day date default current_date,
    total numeric(8,2) default 0.0 not null check (total >= 0.5)
);

create table line (
    num integer not null,
    item integer not null,
    qty integer not null,
    constraint pk_line primary key (num, item),
    constraint ck_qty check (qty >= 1 and qty <= 99)
);

alter table orders add constraint fk_orders_customer foreign key (customer_id)
    references customer (id) on update cascade on delete restrict;
alter table line
    add constraint fk_line_orders foreign key (num) references orders on delete cascade;

create unique index ix_customer_name on customer using btree (name, code desc);
create index ix_orders_day on orders (day);

create or replace view big_orders as select o.num, c.name from orders o, customer c where c.id = o.customer_id
    and o.total > 100 with check option;
