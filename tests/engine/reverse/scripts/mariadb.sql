-- A shop, written by hand as MariaDB takes it.
create table `customer` (
  `id` int not null auto_increment,
  `code` char(8) not null,
  `name` varchar(40) not null default 'unknown' comment 'The customer''s name',
  `rating` smallint default null,
  primary key (`id`),
  unique key `ak_customer_code` (`code`),
  constraint `ck_rating` check (`rating` between 1 and 5)
) engine=InnoDB default charset=latin1 comment='Who buys';

create table `orders` (
  `num` int not null,
  `customer_id` int default null,
  `day` date default null,
  `total` decimal(8,2) not null default 0.00,
  primary key (`num`),
  key `ix_orders_day` (`day`),
  constraint `fk_orders_customer` foreign key (`customer_id`) references `customer` (`id`)
    on update cascade on delete set null
) engine=InnoDB;

create table `line` (
  `num` int not null,
  `item` int not null,
  `qty` int not null check (`qty` >= 1 and `qty` <= 99),
  primary key (`num`, `item`),
  constraint `fk_line_orders` foreign key (`num`) references `orders` (`num`) on delete cascade
) engine=InnoDB;

create unique index `ix_customer_name` on `customer` (`name`, `code` desc);

create view `big_orders` as select `num`, `total` from `orders` where `total` > 100;
