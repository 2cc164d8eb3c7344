select a -- first  
, b /* mid  dle */ from t -- last
where A + B = 'x  and y' and c between 1 and 10
union select 'Q' from u