# Shared by every script: where things are, installing what is missing, building, and cleaning up.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$root/build
jobs=${QV_JOBS:-$(nproc)}
cd "$root"
mkdir -p "$build"

export QV_SOURCE_DIR=$root
# Relative to the checkout, and without the folder in the hash of objects with line tables, so that every checkout
# of the project shares one cache.
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_DEPEND=1

say() { printf '== %s\n' "$*"; }
die() { printf '%s\n' "$*" >&2; exit 1; }

# Commands given to at_exit run when the script ends, last first. A script stops only what it started.
exit_commands=()
at_exit() { exit_commands=("$*" "${exit_commands[@]}"); }
run_exit_commands() { for command in "${exit_commands[@]}"; do eval "$command" || true; done; }
trap run_exit_commands EXIT
trap 'exit 130' INT TERM

# Installs those of the named Debian packages that are missing.
need() {
    local installed package missing=() as_root=()
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "$@" 2>/dev/null || true)
    for package; do grep -qxF "installed $package" <<<"$installed" || missing+=("$package"); done
    ((${#missing[@]})) || return 0
    say "installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

configure() {
    need cmake ninja-build ccache
    case $1 in
        native) need clang-19 libclang-rt-19-dev lld-19 g++ googletest unixodbc-dev ;;
        checked) need g++-mingw-w64-x86-64-posix googletest ;;
        release) need g++-mingw-w64-x86-64-posix googletest ;;
        release32) need g++-mingw-w64-i686-posix googletest ;;
    esac
    [[ -f $build/$1/build.ninja ]] || cmake --preset "$1" >/dev/null
}

# compile PRESET [TARGET...]
compile() {
    configure "$1"
    ninja -C "$build/$1" -j "$jobs" --quiet "${@:2}"
}

source_files() { git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs -r ls -d 2>/dev/null || true; }
