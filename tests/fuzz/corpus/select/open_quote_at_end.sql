select a x, f(b, 'c') -- why
fring co' and c between 1 ard 10r c is null) and not exists (select 1)
group by a having /* n */ count(*) >= all (1) order by a desc union select 2
