#!/bin/sh
# A throw-away PostgreSQL server for the tests that need one (the CTest
# fixture pg_server). "start DIR" makes a cluster in DIR/data that listens on
# a Unix socket in DIR only, with the database "company" owned by the role
# "tester" (trusted on the socket) and the role "secured", whose password
# "right-password" is checked, so a wrong one can be seen refused.
# "stop DIR" shuts it down and removes DIR; "halt DIR" stops it at once, as a
# crash or a pulled cable would, and "resume DIR" starts it again on its data.
# Exits 77, CTest's skip, when PostgreSQL is not installed.
set -eu

usage="usage: $0 start|stop|halt|resume DIR"
[ $# -eq 2 ] || { echo "$usage" >&2; exit 2; }
action=$1
case "$2" in
  /*) dir=$2 ;;
  *) dir=$PWD/$2 ;;
esac

# The newest server installed; Debian keeps its programs off PATH.
bindir=""
for initdb in $(ls -d /usr/lib/postgresql/*/bin/initdb 2>/dev/null | sort -V); do
  bindir=$(dirname "$initdb")
done
if [ -z "$bindir" ] && command -v initdb >/dev/null 2>&1; then
  bindir=$(dirname "$(command -v initdb)")
fi

# initdb and postgres refuse to run as root: there the cluster belongs to nobody.
if [ "$(id -u)" -eq 0 ]; then
  owner=nobody
  as_owner() { runuser -u "$owner" -- "$@"; }
else
  owner=$(id -un)
  as_owner() { "$@"; }
fi

stop() {
  if [ -n "$bindir" ] && [ -f "$dir/data/postmaster.pid" ]; then
    (cd / && as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w -s stop) || true
  fi
  rm -rf "$dir"
}

fail() {
  echo "$1" >&2
  cat "$dir"/*.log >&2 2>/dev/null || true
  exit 1
}

sql() {
  "$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir" -U postgres -d postgres -c "$1" \
    || fail "pg-test-server: $1 failed"
}

run_server() {
  (cd "$dir" && as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -s -w \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off" start) \
    || fail "pg-test-server: the server did not start"
  tries=0
  until "$bindir/pg_isready" -q -h "$dir" -d postgres; do
    tries=$((tries + 1))
    [ "$tries" -lt 60 ] || fail "pg-test-server: the server does not accept connections"
    sleep 0.5
  done
}

start() {
  if [ -z "$bindir" ]; then
    echo "PostgreSQL is not installed: the tests that need a server are skipped"
    exit 77
  fi
  stop  # whatever an interrupted run left behind
  mkdir -p "$dir/data"
  chmod 700 "$dir/data"
  chown -R "$owner" "$dir"
  # The owner may not be allowed into the folder the tests run from.
  cd "$dir"
  as_owner "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C --no-sync \
    >"$dir/initdb.log" 2>&1 || fail "pg-test-server: initdb failed"
  # First match wins: only "secured" has to give a password.
  printf 'local all secured scram-sha-256\nlocal all all trust\n' >"$dir/data/pg_hba.conf"
  chown "$owner" "$dir/data/pg_hba.conf"
  run_server
  sql "CREATE ROLE tester LOGIN CREATEDB"
  sql "CREATE ROLE secured LOGIN PASSWORD 'right-password'"
  sql "CREATE DATABASE company OWNER tester"
  echo "PostgreSQL test server on $dir"
}

case "$action" in
  start) start ;;
  stop) stop ;;
  halt) (cd / && as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w -s stop) ;;
  resume) run_server ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
