# A display and a Wine prefix that belong to this checkout alone.

export WINEPREFIX=$build/wine WINEDEBUG=-all LC_ALL=C.UTF-8
# With Wine's crash debugger on, a program that crashes ends with status 0.
export WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe="

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

start_display() {
    need xvfb xauth
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$number_file" </dev/null &>/dev/null &
    local server=$!
    at_exit "kill $server"
    until [[ -s $number_file ]]; do
        kill -0 $server || die "Xvfb did not start"
        sleep 0.05
    done
    DISPLAY=:$(<"$number_file")
    export DISPLAY
    rm "$number_file"
}

# A new prefix finds no fonts, and would draw every face as one.
install_fonts() {
    local key='HKCU\Software\Wine\Fonts\Replacements'
    ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    wine reg add "$key" /f /v Arial /d 'Liberation Sans'
    wine reg add "$key" /f /v 'Courier New' /d 'Liberation Mono'
    wine reg add "$key" /f /v 'Times New Roman' /d 'Liberation Serif'
}

# A desktop of Wine's own gives windows their captions and the keyboard focus without a window manager.
install_desktop() {
    wine reg add 'HKCU\Software\Wine\Explorer' /f /v Desktop /d Default
    size_desktop 1280x800
}

size_desktop() {
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /f /v Default /d "$1"
}

# As WIDTHxHEIGHT, of the display that DISPLAY names.
display_size() {
    need x11-utils
    xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*x[0-9]*\) pixels.*/\1/p'
}

# Wine's services keep the streams they inherit for ever, hence all the redirections.
start_wine() {
    need wine wine64 fonts-wine fonts-liberation
    mkdir -p "$WINEPREFIX"
    if [[ ! -f $WINEPREFIX/ready ]]; then
        say "making a Wine prefix"
        { wineboot --init && install_fonts && install_desktop && wineserver -k && wineserver -w; } </dev/null &>/dev/null ||
            die "Wine could not make its prefix"
        touch "$WINEPREFIX/ready"
    fi
    wineserver -p </dev/null &>/dev/null || die "Wine is already running for this checkout"
    at_exit "wineserver -k; wineserver -w"
    wineboot </dev/null &>/dev/null
}

# Runs a command in a Wine prefix made for it alone, like a machine on which nothing was installed yet, and removes
# the prefix afterwards. The display is the one already started.
in_fresh_prefix() {
    local shared=$WINEPREFIX status=0
    export WINEPREFIX=$build/wine-fresh
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    say "making a fresh Wine prefix"
    { wineboot --init && install_fonts && install_desktop && wineserver -k && wineserver -w; } </dev/null &>/dev/null ||
        die "Wine could not make the fresh prefix"
    wineserver -p </dev/null &>/dev/null
    wineboot </dev/null &>/dev/null
    "$@" || status=$?
    wineserver -k </dev/null &>/dev/null
    wineserver -w </dev/null &>/dev/null
    rm -rf "$WINEPREFIX"
    export WINEPREFIX=$shared
    return $status
}
