/* a;
b */ select 'x''y', "z" -- c
from t;
rem d
go
