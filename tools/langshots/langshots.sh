#!/bin/sh
# Pictures of the program in German, Catalan and Japanese for people to look at, under Xvfb:
# the running editor (settings file naming the language), and the windows and menus drawn by
# langshots; German once more in test-language mode. Usage: langshots.sh BUILD OUTDIR
set -eu
build=${1:-build}
out=${2:-langshots}
mkdir -p "$out/test-language"
cmake --build "$build" --target langshots ostrel
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
for language in German Catalan Japanese; do
    mkdir -p "$home/$language/.config"
    printf '\n[Configuration]\nLanguage=%s\nShowSplashScreen=No\n' "$language" \
        > "$home/$language/.config/ostrel.ini"
    HOME="$home/$language" XDG_CONFIG_HOME="$home/$language/.config" \
        xvfb-run -a -s "-screen 0 1024x768x24" sh -c "
            \"$build/tools/langshots/langshots\" $language \"$out\" >/dev/null
            \"$build/ostrel\" & program=\$!
            sleep 4
            import -window root \"$out/$language-editor.png\"
            kill \$program"
done
HOME="$home/German" XDG_CONFIG_HOME="$home/German/.config" \
    xvfb-run -a -s "-screen 0 1024x768x24" \
    "$build/tools/langshots/langshots" German "$out/test-language" test >/dev/null
echo "pictures in $out"
