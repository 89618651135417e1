# A throwaway PostgreSQL server for the tests and the benchmark: its own data folder under a
# temporary directory, its own port, reached only through the Unix socket in that folder.
# Sourced, not run:
#   postgres_server_start DIR [durable]
#                               (on port KORVELA_TEST_POSTGRES_PORT, 55432 when unset)
#                               starts it and exports KORVELA_TEST_POSTGRES (a connection URL);
#                               it skips syncing to disk unless durable, as a clinic's server
#                               never would
#   postgres_server_stop DIR    stops it and removes DIR
# PostgreSQL refuses to run as root: then the server runs as the unprivileged system user
# korvela-test, made when it is missing.

postgres_server_bin() {
    local bin
    bin=$(find /usr/lib/postgresql -maxdepth 3 -name initdb -path '*/bin/*' 2>/dev/null |
        sort -V | tail -n 1)
    [ -n "$bin" ] || { echo "PostgreSQL sunucu programları bulunamadı" >&2; return 1; }
    dirname "$bin"
}

# Runs a command as the server's owner.
postgres_server_as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u korvela-test -- "$@"
    else
        "$@"
    fi
}

postgres_server_start() {
    local dir=$1 durable=${2:-} bin port=${KORVELA_TEST_POSTGRES_PORT:-55432} sync=off
    bin=$(postgres_server_bin) || return 1
    [ "$durable" != durable ] || sync=on
    mkdir -p "$dir"
    if [ "$(id -u)" -eq 0 ]; then
        id korvela-test >/dev/null 2>&1 ||
            useradd --system --no-create-home --home-dir /nonexistent \
                --shell /usr/sbin/nologin korvela-test
        chown korvela-test "$dir"
    fi
    postgres_server_as_owner "$bin/initdb" -D "$dir/data" -U korvela --auth=trust \
        --encoding=UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
        { cat "$dir/initdb.log" >&2; return 1; }
    postgres_server_as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
        -o "-k $dir -p $port -c listen_addresses='' -c fsync=$sync" start >/dev/null ||
        { cat "$dir/server.log" >&2; return 1; }
    export KORVELA_TEST_POSTGRES="postgresql://korvela@/postgres?host=$dir&port=$port"
}

postgres_server_stop() {
    local dir=$1 bin
    [ -d "$dir/data" ] || { rm -rf "$dir"; return 0; }
    bin=$(postgres_server_bin) || return 1
    postgres_server_as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
}
