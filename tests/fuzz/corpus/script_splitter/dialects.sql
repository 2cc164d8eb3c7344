rem it's a note
# and this; too
{ a brace comment
over two lines }
create table [Buyer's] ([a--b] int) # the end
/
@file
go
