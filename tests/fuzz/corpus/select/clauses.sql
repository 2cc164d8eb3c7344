select a x, f(b, 'c') -- why
from t, "u" v where (a = b (+) or c is null) and not exists (select 1)
group by a having /* n */ count(*) >= all (1) order by a desc union select 2
