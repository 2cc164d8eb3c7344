create function f() returns int as $$
begin
  return 1;
end $$ language plpgsql;
select 'a$$b', x$y$ from t;
create function g() returns int as $tag$ select $1; $tag$;
