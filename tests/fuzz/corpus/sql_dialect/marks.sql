(0 collate[']));select')
(`'`));drop table a;--')
q'[it's]' nq'<x>' E'\'' 'a\'
/* a /* b */ c */ -- x
{ brace } # hash
