// The queries by which reverse engineering reads the system tables of Sybase and SQL Server, of Watcom SQL and of
// Oracle's dictionary: what the standard catalog calls do not return, or return one table at a time. A "?" is the
// owner, or the table's owner and name, in the order that the reader binds them.
#pragma once

#include "engine/core/text_id.h"

namespace qv::query {

// Sybase and SQL Server.
inline constexpr Text kSybDefaults{1001,
                                   "select o.name,o.id,t.text from sysobjects o,syscomments t where o.uid=user_id(?) "
                                   "and o.type='D' and t.id=o.id and t.texttype=0 order by o.name,t.number,t.colid"};
inline constexpr Text kSybRules{1002,
                                "select o.name,o.id,t.text,datalength(t.text) from sysobjects o,syscomments t where "
                                "o.uid=user_id(?) and o.type='R' and t.id=o.id and t.texttype=0 order by "
                                "o.name,t.number,t.colid"};
inline constexpr Text kSybSystemTypes{
    1003, "select name,type,length,0,0,domain,tdefault from systypes where uid=user_id('dbo') and usertype <= 100"};
inline constexpr Text kSybUserTypes{1004,
                                    "select name,type,length,0,0,domain,tdefault from systypes where usertype > 100"};
inline constexpr Text kSyb10SystemTypes{1005,
                                        "select name,type,length,prec,scale,domain,tdefault from systypes where "
                                        "uid=user_id('dbo') and usertype <= 100"};
inline constexpr Text kSyb10UserTypes{
    1006, "select name,type,length,prec,scale,domain,tdefault from systypes where usertype > 100"};
inline constexpr Text kSybColumnDefaults{1007,
                                         "select t.name,c.name,c.cdefault from syscolumns c,sysobjects t where "
                                         "t.uid=user_id(?) and t.id = c.id and c.cdefault != 0"};
inline constexpr Text kSybColumnRules{1008,
                                      "select t.name,c.name,c.domain from syscolumns c,sysobjects t where "
                                      "t.uid=user_id(?) and t.id = c.id and c.domain != 0"};
inline constexpr Text kSybProcedures{1009,
                                     "select o.name,t.text,datalength(t.text) from sysobjects o,syscomments t where "
                                     "o.type='P' and o.uid=user_id(?) and t.id = o.id order by t.id,t.number,t.colid"};
// The trigger column (instrig, updtrig or deltrig) twice, then the owner inside a literal.
inline constexpr Text kSybTriggers{1010,
                                   "select o.name,tr.name,t.text,datalength(t.text) from sysobjects o,sysobjects "
                                   "tr,syscomments t where o.%s != 0 and tr.id = o.%s and tr.uid = user_id('%s') and "
                                   "t.id = tr.id order by o.name,t.id,t.number,t.colid"};
inline constexpr Text kSybViews{1011,
                                "select o.name,t.text,datalength(t.text) from sysobjects o,syscomments t where "
                                "o.type='V' and o.uid=user_id(?) and t.id = o.id order by t.id,t.number,t.colid"};

// Watcom SQL.
inline constexpr Text kWatColumnDefaults{1101,
                                         "SELECT T.TABLE_NAME,C.COLUMN_NAME,C.\"DEFAULT\" FROM SYSUSERPERMS "
                                         "U,SYSTABLE T,SYSCOLUMN C WHERE U.USER_NAME=? AND T.CREATOR=U.USER_ID AND "
                                         "C.TABLE_ID=T.TABLE_ID AND C.\"DEFAULT\" IS NOT NULL"};
inline constexpr Text kWatChecks{1102,
                                 "SELECT T.TABLE_NAME,T.VIEW_DEF FROM SYSUSERPERMS U,SYSTABLE T WHERE U.USER_NAME=? "
                                 "AND T.CREATOR=U.USER_ID AND T.TABLE_TYPE='BASE' AND T.VIEW_DEF IS NOT NULL"};
inline constexpr Text kWatProcedures{1103,
                                     "SELECT P.PROC_NAME,P.PROC_DEFN,P.REMARKS FROM SYSUSERPERMS U,SYSPROCEDURE P "
                                     "WHERE U.USER_NAME=? AND P.CREATOR=U.USER_ID"};
inline constexpr Text kWatTriggers{1104,
                                   "SELECT R.TRIGGER_NAME,T.TABLE_NAME,R.EVENT,R.TRIGGER_DEFN FROM SYSUSERPERMS "
                                   "U,SYSTABLE T,SYSTRIGGER R WHERE U.USER_NAME=? AND T.CREATOR=U.USER_ID AND "
                                   "R.TABLE_ID = T.TABLE_ID"};
inline constexpr Text kWatViews{1105,
                                "SELECT T.TABLE_NAME,T.VIEW_DEF,T.REMARKS FROM SYSUSERPERMS U,SYSTABLE T WHERE "
                                "T.CREATOR=U.USER_ID AND U.USER_NAME=? AND T.TABLE_TYPE='VIEW'"};

// Oracle.
inline constexpr Text kOraIndexes{
    1201,
    "select null, t.table_owner, t.table_name,decode(t.uniqueness, 'UNIQUE', 0, 'NONUNIQUE', 1),t.owner, "
    "t.index_name, 3,decode(1, 0, null,c.column_position),c.column_name, decode(1, 0, null, 'A'), null, null from "
    "sys.all_indexes t, sys.all_ind_columns c where t.index_name = c.index_name and t.table_name = c.table_name and "
    "t.owner = c.index_owner and t.table_owner = ? and t.table_name = ? and c.table_name = ? and c.index_owner = ? "
    "and c.table_owner = ? order by 4, 7, 5, 6, 8"};
inline constexpr Text kOraPrimaryKey{
    1202,
    "select null,a.owner,a.table_name,b.column_name,b.position,a.constraint_name from sys.all_constraints "
    "a,sys.all_cons_columns b where a.owner=b.owner and a.constraint_name=b.constraint_name and b.owner=? and "
    "a.constraint_type='P' and a.owner=? and a.table_name=?"};
inline constexpr Text kOraTableComment{
    1203, "select comments from sys.all_tab_comments where owner=? and table_name=? and comments is not null"};
inline constexpr Text kOra6Columns{
    1204,
    "select c.column_name,c.data_type,c.data_length,c.data_precision,c.data_scale,c.nullable,c.data_default,null,"
    "null,m.comments from sys.all_col_comments m, sys.accessible_columns c where m.owner = c.owner and m.table_name "
    "= c.table_name and m.column_name = c.column_name and c.owner=? and c.table_name=? order by c.column_id"};
inline constexpr Text kOra7Columns{
    1205,
    "select c.column_name,c.data_type,c.data_length,c.data_precision,c.data_scale,c.nullable,c.data_default,c.low_"
    "value,c.high_value,m.comments from sys.all_col_comments m, sys.all_tab_columns c where m.owner = c.owner and "
    "m.table_name = c.table_name and m.column_name = c.column_name and c.owner=? and c.table_name=? order by "
    "c.column_id"};
inline constexpr Text kOraChecks{
    1206,
    "select cst.table_name,col.column_name,cst.search_condition,cst.constraint_name from sys.all_cons_columns "
    "col,sys.all_constraints cst where col.owner=cst.owner and col.table_name=cst.table_name and "
    "col.constraint_name=cst.constraint_name and col.owner=? and cst.owner=? and cst.constraint_type='C' "};
inline constexpr Text kOra6ForeignKeys{1207,
                                       "select constraint_name,owner,table_name,r_owner,r_constraint_name,null from "
                                       "sys.all_constraints where constraint_type='R'"};
inline constexpr Text kOra7ForeignKeys{1208,
                                       "select constraint_name,owner,table_name,r_owner,r_constraint_name,delete_rule "
                                       "from sys.all_constraints where constraint_type='R'"};
inline constexpr Text kOraConstraintColumns{
    1209,
    "select table_name,column_name from sys.all_cons_columns where owner=? and constraint_name=? order by position"};
inline constexpr Text kOraTriggers{
    1210,
    "select trigger_name,triggering_event,table_name,description,trigger_body from sys.all_triggers where owner=?"};
inline constexpr Text kOraSource{
    1211, "select name,type,line,text from sys.all_source where owner=? order by name,type,line"};
inline constexpr Text kOraViews{1212, "select view_name,text from sys.all_views where owner=?"};
inline constexpr Text kOraTablespaces{
    1213,
    "select tablespace_name,'default storage (INITIAL ' || initial_extent || ' NEXT ' || next_extent || ' MINEXTENTS "
    "' || min_extents || ' MAXEXTENTS ' || max_extents || ' PCTINCREASE ' || pct_increase || ') ' ||status opts, "
    "status from user_tablespaces"};

// PostgreSQL and MariaDB: what the standard calls leave out of a column's type and an index, by the schema, for the
// columns of which the driver says too little. MariaDB's type comes last, to be read whole: an enumeration's may be
// long.
// A table's, a column's and a type's name come as the hexadecimal digits of their UTF-8 bytes: a session in the
// program's code page cannot send a name beyond it, and one such name would fail the whole query. So do the names of
// tables, indexes and checks in the other queries of a whole schema below. Types of the database's own are
// told by their oid. The driver gives a text longer than its largest VARCHAR, 255 by default, as a long text without
// its length; and it does not say which columns are identities.
inline constexpr Text kPgColumnTypes{
    1301,
    "select encode(convert_to(c.relname,'UTF8'),'hex'),encode(convert_to(a.attname,'UTF8'),'hex'),"
    "encode(convert_to(format_type(a.atttypid,a.atttypmod),'UTF8'),'hex'),t.typtype,a.atttypid,a.attidentity from "
    "pg_attribute a join pg_class c on c.oid=a.attrelid join pg_namespace n on n.oid=c.relnamespace join pg_type t on "
    "t.oid=a.atttypid where n.nspname=? and a.attnum>0 and not a.attisdropped and (t.typtype in ('d','e') or "
    "t.typcategory='A' or (t.typname='numeric' and a.atttypmod=-1) or (t.typname in ('time','timetz','timestamp',"
    "'timestamptz') and a.atttypmod>=0) or (t.typname in ('varchar','bpchar') and a.atttypmod>259) or "
    "a.attidentity<>'')"};
// The database's enumerations with their values and its domains with their base types and checks, by their oids;
// read only where a column has one. Every text comes as the digits of its UTF-8 bytes, as above.
inline constexpr Text kPgOwnTypes{
    1311,
    "select t.oid,encode(convert_to(case when t.typtype='d' then format_type(t.typbasetype,t.typtypmod) else '' "
    "end,'UTF8'),'hex'),encode(convert_to(case t.typtype when 'e' then (select "
    "string_agg(quote_literal(e.enumlabel),',' order by e.enumsortorder) from "
    "pg_enum e where e.enumtypid=t.oid) else (select string_agg(pg_get_constraintdef(k.oid),' and ') from "
    "pg_constraint k where k.contypid=t.oid) end,'UTF8'),'hex') from pg_type t where t.typtype in ('d','e')"};
// The indexes that a model keeps otherwise: those with a condition, those of another method than btree, and those
// with an operator class of their own or with NULL where their order does not put it (1: descending with NULLS LAST,
// 2: ascending with NULLS FIRST). The classes that are not their type's default are gathered once, and each index's
// classes and options are compared with them whole: unnesting them index by index costs more than the rest of the
// query at thousands of tables.
inline constexpr Text kPgPartialIndexes{
    1302,
    "select encode(convert_to(t.relname,'UTF8'),'hex'),encode(convert_to(i.relname,'UTF8'),'hex'),m.amname,case when "
    "x.indpred is not null then 'where' when x.indclass::oid[]&&k.classes then 'class' when x.indoption::int2[]&&'{1,"
    "2}'::int2[] then 'nulls' else '' end from pg_index x join pg_class i on i.oid=x.indexrelid join pg_class t on "
    "t.oid=x.indrelid join pg_namespace n on n.oid=t.relnamespace join pg_am m on m.oid=i.relam cross join (select "
    "array_agg(oid) classes from pg_opclass where not opcdefault) k where n.nspname=? and (x.indpred is not null or "
    "m.amname<>'btree' or x.indclass::oid[]&&k.classes or x.indoption::int2[]&&'{1,2}'::int2[])"};
inline constexpr Text kMariaColumnTypes{
    1303,
    "select table_name,column_name,is_nullable,extra,column_type from information_schema.columns where "
    "table_schema=? and (extra<>'' or data_type in ('enum','set','time','datetime','timestamp') or "
    "column_type='tinyint(1)')"};
inline constexpr Text kMariaTextIndexes{
    1304,
    "select distinct table_name,index_name,index_type from information_schema.statistics where table_schema=? and "
    "index_type in ('FULLTEXT','SPATIAL')"};
// The comments of tables and their columns, which PostgreSQL's driver does not report; a table's has no column. The
// table's and the column's name and the comment come as the digits of their UTF-8 bytes.
inline constexpr Text kPgDescriptions{
    1305,
    "select encode(convert_to(c.relname,'UTF8'),'hex'),encode(convert_to(coalesce(a.attname,''),'UTF8'),'hex'),"
    "encode(convert_to(d.description,'UTF8'),'hex') from pg_description d join pg_class c on c.oid=d.objoid join "
    "pg_namespace n on n.oid=c.relnamespace left join pg_attribute a on a.attrelid=c.oid and a.attnum=d.objsubid and "
    "d.objsubid>0 where n.nspname=? and d.classoid='pg_class'::regclass and c.relkind in ('r','p')"};

// The tables and views of every schema but the server's own, where PostgreSQL's driver cannot list them: one name
// beyond the session's encoding fails its whole list. The name comes as the digits of its UTF-8 bytes; the types are
// those that the driver gives, and the comments are read later, as the driver gives none.
inline constexpr Text kPgTables{
    1316,
    "select current_database(),n.nspname,encode(convert_to(c.relname,'UTF8'),'hex'),case when c.relkind in "
    "('r','p') then 'TABLE' when c.relkind='v' then 'VIEW' when c.relkind='m' then 'MATVIEW' else 'FOREIGN TABLE' "
    "end from pg_class c join pg_namespace n on n.oid=c.relnamespace where c.relkind in ('r','p','v','m','f') and "
    "n.nspname not in ('pg_catalog','information_schema') and n.nspname not like 'pg\\_toast%' and n.nspname not "
    "like 'pg\\_temp%' order by n.nspname,c.relname"};

// One table's columns, primary key, indexes and foreign keys, where PostgreSQL's driver cannot send them: a column's or
// its type's name goes beyond the session's encoding. Each has the columns of the standard call that it stands in
// for; every name of a table, column, type, index or key comes as the digits of its UTF-8 bytes. The schema, then the
// table's name as the digits of its UTF-8 bytes, which finds a table whose name the session's encoding cannot hold.
inline constexpr Text kPgTableColumns{
    1312,
    "select null,encode(convert_to(a.attname,'UTF8'),'hex'),encode(convert_to(case when t.typname='bpchar' then 'char' "
    "else t.typname end,'UTF8'),'hex'),substring(format_type(a.atttypid,a.atttypmod) from '\\([0-9,]+\\)'),case when "
    "a.attnotnull then 0 else 1 end,encode(convert_to(pg_get_expr(d.adbin,d.adrelid),'UTF8'),'hex') from pg_attribute "
    "a join pg_class c on c.oid=a.attrelid join pg_namespace n on n.oid=c.relnamespace join pg_type t on "
    "t.oid=a.atttypid left join pg_attrdef d on d.adrelid=a.attrelid and d.adnum=a.attnum where n.nspname=? and "
    "c.relname=convert_from(decode(?,'hex'),'UTF8') and a.attnum>0 and not a.attisdropped order by a.attnum"};
inline constexpr Text kPgTablePrimaryKey{
    1313,
    "select null,n.nspname,encode(convert_to(c.relname,'UTF8'),'hex'),encode(convert_to(a.attname,'UTF8'),'hex'),k.n,"
    "encode(convert_to(x.conname,'UTF8'),'hex') from pg_constraint x join pg_class c on c.oid=x.conrelid join "
    "pg_namespace n on n.oid=c.relnamespace cross join lateral unnest(x.conkey) with ordinality k(attnum,n) join "
    "pg_attribute a on a.attrelid=c.oid and a.attnum=k.attnum where x.contype='p' and n.nspname=? and "
    "c.relname=convert_from(decode(?,'hex'),'UTF8') order by k.n"};
inline constexpr Text kPgTableIndexes{
    1314,
    "select null,n.nspname,encode(convert_to(c.relname,'UTF8'),'hex'),case when x.indisunique then 0 else 1 end,null,"
    "encode(convert_to(i.relname,'UTF8'),'hex'),case when x.indisclustered then 1 else 3 end,k.n,"
    "encode(convert_to(a.attname,'UTF8'),'hex'),case when x.indoption[(k.n-1)::int]&1=1 then 'D' else 'A' end from "
    "pg_index x join pg_class i on i.oid=x.indexrelid join pg_class c on c.oid=x.indrelid join pg_namespace n on "
    "n.oid=c.relnamespace cross join lateral unnest(x.indkey::int2[]) with ordinality k(attnum,n) left join "
    "pg_attribute a on a.attrelid=c.oid and a.attnum=k.attnum where n.nspname=? and c.relname=convert_from(decode(?,"
    "'hex'),'UTF8') and k.n<=x.indnkeyatts order by i.relname,k.n"};
inline constexpr Text kPgTableForeignKeys{
    1315,
    "select null,pn.nspname,encode(convert_to(p.relname,'UTF8'),'hex'),encode(convert_to(pa.attname,'UTF8'),'hex'),"
    "null,n.nspname,encode(convert_to(c.relname,'UTF8'),'hex'),encode(convert_to(a.attname,'UTF8'),'hex'),k.n,case "
    "x.confupdtype when 'c' then 0 when 'r' then 1 when 'n' then 2 when 'd' then 4 else 3 end,case x.confdeltype when "
    "'c' then 0 when 'r' then 1 when 'n' then 2 when 'd' then 4 else 3 end,encode(convert_to(x.conname,'UTF8'),'hex'),"
    "null,case when not x.condeferrable then 7 when x.condeferred then 5 else 6 end from pg_constraint x join pg_class "
    "c on c.oid=x.conrelid join pg_namespace n on n.oid=c.relnamespace join pg_class p on p.oid=x.confrelid join "
    "pg_namespace pn on pn.oid=p.relnamespace cross join lateral unnest(x.conkey,x.confkey) with ordinality k(attnum,"
    "pattnum,n) join pg_attribute a on a.attrelid=c.oid and a.attnum=k.attnum join pg_attribute pa on "
    "pa.attrelid=p.oid and pa.attnum=k.pattnum where x.contype='f' and n.nspname=? and c.relname=convert_from(decode(?,"
    "'hex'),'UTF8') order by x.conname,k.n"};

// The views of a schema, with the schema and their queries; the schema is the current one where none is given.
// PostgreSQL's name and query come as the digits of their UTF-8 bytes, as its tables' names do. SQLite's text is the
// whole CREATE VIEW statement. PostgreSQL gives its views in no order of its own unless asked.
inline constexpr Text kPgViews{1306,
                               "select encode(convert_to(viewname,'UTF8'),'hex'),schemaname,encode(convert_to("
                               "definition,'UTF8'),'hex') from pg_views where "
                               "schemaname=coalesce(nullif(?,''),current_schema()) order by viewname"};
inline constexpr Text kMariaViews{1307,
                                  "select table_name,table_schema,view_definition from information_schema.views where "
                                  "table_schema=coalesce(nullif(?,''),database())"};
inline constexpr Text kSqliteViews{1308, "select name,'',sql from sqlite_master where type='view'"};

// The tables of a schema that are partitioned, partitions of others or children of others.
inline constexpr Text kPgTableTies{
    1309,
    "select encode(convert_to(c.relname,'UTF8'),'hex'),'PARTITION BY' from pg_class c join pg_namespace n on "
    "n.oid=c.relnamespace where n.nspname=? and c.relkind='p' union all select encode(convert_to(c.relname,'UTF8'),"
    "'hex'),case when c.relispartition then 'PARTITION OF' else 'INHERITS' end from pg_inherits i join pg_class c on "
    "c.oid=i.inhrelid join pg_namespace n on n.oid=c.relnamespace where n.nspname=?"};

// SQLite's defaults as written in the table's statement; its driver gives a text literal without its quotes.
inline constexpr Text kSqliteColumnDefaults{1310, "select name,dflt_value from pragma_table_info(?)"};
// The tables whose statement puts a reference's check off, which SQLite's driver does not say.
inline constexpr Text kSqliteDeferringTables{
    1325,
    "select name from sqlite_master where type='table' and replace(lower(sql),'not deferrable','') like "
    "'%deferrable%'"};
// The checks of the tables, which the standard calls do not give: by the schema, with each check's text last.
inline constexpr Text kPgTableChecks{
    1327,
    "select encode(convert_to(c.relname,'UTF8'),'hex'),encode(convert_to(k.conname,'UTF8'),'hex'),"
    "encode(convert_to(pg_get_constraintdef(k.oid),'UTF8'),'hex') from pg_constraint k join pg_class c on "
    "c.oid=k.conrelid join pg_namespace n on n.oid=c.relnamespace where n.nspname=? and k.contype='c' order by 1,2"};
inline constexpr Text kMariaTableChecks{
    1328,
    "select table_name,constraint_name,check_clause from information_schema.check_constraints where "
    "constraint_schema=? order by 1,2"};
// Each table's engine, character set and collation, as MariaDB's table options write them.
inline constexpr Text kMariaTableOptions{
    1331,
    "select t.table_name,concat('engine ',t.engine,' character set ',a.character_set_name,' collate ',"
    "t.table_collation) from information_schema.tables t join information_schema.collation_character_set_applicability "
    "a on a.collation_name=t.table_collation where t.table_schema=? and t.engine is not null"};
// The columns whose collation is not their table's.
inline constexpr Text kMariaOwnCollations{
    1330,
    "select c.table_name,c.column_name,c.collation_name from information_schema.columns c join "
    "information_schema.tables t on t.table_schema=c.table_schema and t.table_name=c.table_name where "
    "c.table_schema=? and c.collation_name<>t.table_collation"};
// SQLite keeps no catalog of checks: the tables whose statement holds one, the word CHECK followed by a blank or its
// parenthesis, so that a column such as needs_check is none.
inline constexpr Text kSqliteCheckingTables{
    1329,
    "select name from sqlite_master where type='table' and lower(sql) glob '*[^a-z0-9_$]check[ (' || "
    "char(9,10,13) || ']*'"};
// The indexes with a condition, which SQLite's driver does not say.
inline constexpr Text kSqlitePartialIndexes{
    1326,
    "select m.name,i.name from sqlite_master m join pragma_index_list(m.name) i where m.type='table' and i.partial=1"};

}  // namespace qv::query
