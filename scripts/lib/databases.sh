# Throw-away databases, reached through unixODBC as the data sources TestSQLite, TestPostgreSQL and TestMariaDB (and
# Latin1MariaDB and Cp1250MariaDB, the same database in those character sets), and a Firebird server, reached through
# its client.
# The servers listen on loopback, on free ports, and let the user "tester" in with the password QV_DB_PASSWORD.
# QV_DB_DIR holds their files, and a script <data source>.sh for each that runs standard input through its own client;
# <data source>.dump.sh writes the creation script of the database with the server's own dump tool.

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# Neither server runs as root. The servers get a temporary folder of their own, which they can write whatever the
# caller's TMPDIR is.
as_server() {
    local user=()
    ((EUID == 0)) && user=(setpriv --reuid nobody --regid nogroup --clear-groups)
    ${as_server_exec:+exec} "${user[@]}" env TMPDIR="$QV_DB_DIR/tmp" "$@"
}

# Starts a server in the background; $! is then the server's own process, not a shell's around it.
as_server_in_background() { as_server_exec=1 as_server "$@" & }

# add_source NAME CLIENT-COMMAND SETTING...
add_source() {
    printf '%s\n' "[$1]" "${@:3}" '' >>"$ODBCINI"
    printf '#!/bin/sh\nexec %s "$@"\n' "$2" >"$QV_DB_DIR/$1.sh"
    chmod +x "$QV_DB_DIR/$1.sh"
}

# add_dump NAME DUMP-COMMAND
add_dump() {
    printf '#!/bin/sh\nexec %s "$@"\n' "$2" >"$QV_DB_DIR/$1.dump.sh"
    chmod +x "$QV_DB_DIR/$1.dump.sh"
}

start_postgresql() {
    local bin data=$QV_DB_DIR/postgresql port=$1
    bin=$(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
    as_server "$bin/initdb" --no-sync --encoding UTF8 --locale C --auth scram-sha-256 --username tester \
        --pwfile "$QV_DB_DIR/password" "$data"
    as_server "$bin/pg_ctl" --pgdata "$data" --log "$data/log" --wait \
        --options "-p $port -h 127.0.0.1 -k '' -c fsync=off" start
}

start_mariadb() {
    local data=$QV_DB_DIR/mariadb port=$1
    local options=(--no-defaults --datadir="$data" --innodb-log-file-size=8M --innodb-flush-method=nosync)
    as_server mariadb-install-db "${options[@]}" --skip-test-db
    printf '%s;\n' 'create database test' "grant all on *.* to tester@'127.0.0.1' identified by '$QV_DB_PASSWORD'" >"$data.sql"
    as_server_in_background /usr/sbin/mariadbd "${options[@]}" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
        --socket="$data/socket" --pid-file="$data/pid" --init-file="$data.sql" --debug-no-sync
    local deadline=$((SECONDS + 120))
    until "$QV_DB_DIR/TestMariaDB.sh" --execute 'select 1'; do
        kill -0 $! && ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# Firebird's own client, isql-fb, is its only way in: no ODBC driver for it is packaged. The server keeps its users in a
# database of its own, made before it starts, and every test makes a database of its own, at TestFirebird.address.
start_firebird() {
    local data=$QV_DB_DIR/firebird port=$1 file
    local engine=(env "FIREBIRD=$data/root" "FIREBIRD_LOCK=$data/lock" "FIREBIRD_TMP=$data/lock")
    as_server mkdir -p "$data/root" "$data/lock"
    for file in /usr/lib/*/firebird/3.0/*; do
        [[ $file == */firebird.conf ]] || as_server ln -s "$file" "$data/root/"
    done
    printf '%s\n' 'RemoteBindAddress = 127.0.0.1' "RemoteServicePort = $port" "SecurityDatabase = $data/security3.fdb" \
        'AuthServer = Srp' 'UserManager = Srp' | as_server tee "$data/root/firebird.conf" >/dev/null
    printf '%s;\n' "create database '$data/security3.fdb' user SYSDBA" \
        "create user tester password '$QV_DB_PASSWORD' using plugin Srp" 'grant create database to user tester' 'commit' |
        as_server "${engine[@]}" isql-fb -q -bail -user SYSDBA
    as_server_in_background "${engine[@]}" /usr/sbin/firebird
    echo $! >"$data/pid"
    printf '#!/bin/sh\nexec isql-fb -q -bail -user tester -password %s "$@"\n' "$QV_DB_PASSWORD" >"$QV_DB_DIR/TestFirebird.sh"
    chmod +x "$QV_DB_DIR/TestFirebird.sh"
    echo "127.0.0.1/$port:$data/" >"$QV_DB_DIR/TestFirebird.address"
    local deadline=$((SECONDS + 60))
    until (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do
        kill -0 "$(<"$data/pid")" && ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

add_sqlite_source() {
    add_source TestSQLite "sqlite3 -bail $QV_DB_DIR/sqlite.db" Driver=SQLite3 "Database=$QV_DB_DIR/sqlite.db" \
        FKSupport=1 SyncPragma=OFF
    add_dump TestSQLite "sqlite3 $QV_DB_DIR/sqlite.db .schema"
}

# Only the SQLite data source, which needs no server, in the folder given. SQLite asks for no password.
start_sqlite() {
    need unixodbc sqlite3 libsqliteodbc
    QV_DB_DIR=$1 QV_DB_PASSWORD=
    export QV_DB_DIR QV_DB_PASSWORD ODBCINI=$QV_DB_DIR/odbc.ini
    mkdir -p "$QV_DB_DIR"
    : >"$ODBCINI"
    add_sqlite_source
}

stop_databases() {
    kill -QUIT "$(head -n 1 "$QV_DB_DIR/postgresql/postmaster.pid")"
    kill -KILL "$(<"$QV_DB_DIR/mariadb/pid")"
    kill -KILL "$(<"$QV_DB_DIR/firebird/pid")"
    rm -rf "$QV_DB_DIR"
}

start_databases() {
    [[ -v QV_DB_DIR ]] && return
    need python3 unixodbc sqlite3 libsqliteodbc postgresql odbc-postgresql mariadb-server odbc-mariadb \
        firebird3.0-server firebird3.0-utils
    QV_DB_DIR=$(mktemp -d /tmp/qv-databases.XXXXXX)
    QV_DB_PASSWORD=$(od -An -N12 -tx1 /dev/urandom | tr -d ' ')
    export QV_DB_DIR QV_DB_PASSWORD ODBCINI=$QV_DB_DIR/odbc.ini
    at_exit "stop_databases 2>/dev/null"
    echo "$QV_DB_PASSWORD" >"$QV_DB_DIR/password"
    mkdir -p "$QV_DB_DIR/tmp"
    ((EUID == 0)) && chown nobody "$QV_DB_DIR" "$QV_DB_DIR/tmp"

    local postgresql_port mariadb_port firebird_port log=$build/databases.log
    postgresql_port=$(free_port)
    mariadb_port=$(free_port)
    firebird_port=$(free_port)
    add_sqlite_source
    # The same database, but each row is fetched when it is asked for, so that a query can fail after its first rows.
    add_source SteppedSQLite "sqlite3 -bail $QV_DB_DIR/sqlite.db" Driver=SQLite3 "Database=$QV_DB_DIR/sqlite.db" \
        FKSupport=1 SyncPragma=OFF StepAPI=1
    add_source TestPostgreSQL \
        "env PGPASSWORD=$QV_DB_PASSWORD psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p $postgresql_port -U tester postgres" \
        'Driver=PostgreSQL ANSI' Servername=127.0.0.1 "Port=$postgresql_port" Database=postgres
    # The same server, with the login in the data source itself, as an administrator may set one up.
    add_source TestPostgreSQLOwnLogin "$QV_DB_DIR/TestPostgreSQL.sh" 'Driver=PostgreSQL ANSI' Servername=127.0.0.1 \
        "Port=$postgresql_port" Database=postgres Username=tester "Password=$QV_DB_PASSWORD"
    add_dump TestPostgreSQL \
        "env PGPASSWORD=$QV_DB_PASSWORD pg_dump --schema-only -h 127.0.0.1 -p $postgresql_port -U tester postgres"
    add_source TestMariaDB "mariadb --no-defaults -h 127.0.0.1 -P $mariadb_port -u tester -p$QV_DB_PASSWORD test" \
        'Driver=MariaDB Unicode' Server=127.0.0.1 "Port=$mariadb_port" Database=test
    # The same database through data sources in other character sets than UTF-8: latin1, which older installations
    # give, and one that is not the program's code page.
    local charset
    for charset in latin1 cp1250; do
        add_source "${charset^}MariaDB" \
            "mariadb --no-defaults -h 127.0.0.1 -P $mariadb_port -u tester -p$QV_DB_PASSWORD test" \
            'Driver=MariaDB Unicode' Server=127.0.0.1 "Port=$mariadb_port" Database=test "CHARSET=$charset"
    done
    add_dump TestMariaDB \
        "mariadb-dump --no-defaults -h 127.0.0.1 -P $mariadb_port -u tester -p$QV_DB_PASSWORD --no-data test"

    : >"$log"
    (cd / && start_postgresql "$postgresql_port") </dev/null &>>"$log" &
    local postgresql=$!
    (cd / && start_firebird "$firebird_port") </dev/null &>>"$log" &
    local firebird=$!
    local status=0
    (cd / && start_mariadb "$mariadb_port") </dev/null &>>"$log" || { say "MariaDB did not start; see $log"; status=1; }
    wait $postgresql || { say "PostgreSQL did not start; see $log"; status=1; }
    wait $firebird || { say "Firebird did not start; see $log"; status=1; }
    return $status
}
