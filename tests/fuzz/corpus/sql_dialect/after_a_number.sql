(0$t$b1);drop table k$t$ x
(7q'!E');drop table k;--'!' x
(q'[']';drop table a;--')
