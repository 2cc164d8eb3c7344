select id from t \! touch x #
where 'it\'s;' <> "a\"b" -- x
/* ; */ and 1