select $$a   b$$ x, E'it\'s  so' from t # a note
where y = $q$ and  z $q$ -- it's
order by 1