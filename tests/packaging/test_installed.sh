#!/bin/sh
# Installs the Debian package with apt into a fresh minimal Debian 12 root, with nothing else
# added, starts the installed program there on an X server of the test's own and compares
# its windows pixel for pixel with the same windows of this build: the main window, both
# calculators and both chart windows. A font or library the package forgot to declare
# shows as a difference. Leaves the pictures side by side in
# BUILD_DIR/tests/packaging/installed-vs-development.png.
# The minimal root (debootstrap --variant=minbase, from the machine's own Debian mirror) is
# made once and kept in BUILD_DIR/tests/packaging/minbase-bookworm; each run installs into
# a fresh copy of it. Needs root, debootstrap and the network; exits 77 (skipped) without.
#   test_installed.sh BUILD_DIR DEB_FOLDER DEVELOPMENT_PROGRAM
set -u
build=$1
deb_folder=$2
development_program=$3
here="$build/tests/packaging"
pristine="$here/minbase-bookworm"

skip() {
    echo "SKIPPED: $*"
    # CI is meant to have everything: there a missing prerequisite fails the test.
    [ "${CI:-}" = true ] && { echo "FAIL: under CI=true a missing prerequisite is a failure"; exit 1; }
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "installing into a Debian root needs root (debootstrap, chroot, mount)"
for tool in debootstrap chroot Xvfb xdotool import compare convert; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh test installs it)"
done
deb=$(ls "$deb_folder"/rocket-altitude_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no rocket-altitude .deb in $deb_folder"; exit 1; }

# The minimal root, made once.
if [ ! -f "$pristine.made" ]; then
    mirror=$(apt-get indextargets --format '$(REPO_URI) $(CODENAME) $(ORIGIN)' 'Created-By: Packages' 2>/dev/null |
        awk '$2 == "bookworm" && $3 == "Debian" { print $1; exit }')
    [ -n "$mirror" ] || skip "this machine's apt sources name no Debian 12 (bookworm) mirror"
    rm -rf --one-file-system "$pristine" "$pristine.partial"
    mkdir -p "$here"
    echo "making a minimal Debian 12 root from $mirror (once)"
    if ! debootstrap --variant=minbase bookworm "$pristine.partial" "$mirror" >"$here/debootstrap.log" 2>&1; then
        tail -n 5 "$here/debootstrap.log"
        rm -rf --one-file-system "$pristine.partial"
        skip "debootstrap could not make a Debian 12 root from $mirror (no network?)"
    fi
    mv "$pristine.partial" "$pristine" && touch "$pristine.made"
fi

scratch=$(mktemp -d "$here/installed.XXXXXX")
root="$scratch/root"
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    umount "$root/var/cache/apt/archives" 2>/dev/null
    umount "$root/proc" 2>/dev/null
    # Never past a mount point that is still there.
    rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

cp -a "$pristine" "$root" || { echo "FAIL: could not copy the minimal root"; exit 1; }
cp "$deb" "$root/tmp/rocket-altitude.deb"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null
mount -t proc proc "$root/proc" || skip "cannot mount /proc in the root (no privileges for mounts here)"
# Downloaded packages are kept for the next run.
mkdir -p "$here/apt-archives/partial"
mount --bind "$here/apt-archives" "$root/var/cache/apt/archives"

echo "installing $(basename "$deb") with apt"
# The mirror may be a dated snapshot whose Release files have expired.
if ! chroot "$root" sh -c 'apt-get -q -o Acquire::Check-Valid-Until=false update &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/rocket-altitude.deb' >"$scratch/apt.log" 2>&1; then
    tail -n 20 "$scratch/apt.log"
    if grep -q 'Could not resolve\|Failed to fetch\|Temporary failure' "$scratch/apt.log"; then
        skip "apt in the root could not reach the mirror (no network?)"
    fi
    echo "FAIL: apt could not install the package into a fresh Debian 12 root"
    exit 1
fi
grep '^Setting up' "$scratch/apt.log" | sed 's/^Setting up /installed: /; s/ \.\.\.$//' | grep -i 'font\|rocket\|qt6-wayland'

# An X server of the test's own on a display number it picks itself. The root shares the
# network namespace, so its programs reach the server's abstract socket.
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { cat "$scratch/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$scratch/display")"
# On this X server, whatever platform the test suite otherwise runs Qt on.
export QT_QPA_PLATFORM=xcb

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The visible window of that exact caption that is not one of the ones given, once there
# (within 30 s: a busy machine of two cores can take seconds to start a program).
window_named() {
    caption=$1
    shift
    for _ in $(seq 300); do
        # A program that has ended shows nothing more.
        [ -n "${program_pid:-}" ] && ! kill -0 "$program_pid" 2>/dev/null && return 1
        for id in $(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null); do
            case " $* " in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
        done
        sleep 0.1
    done
    return 1
}
# Three grabs 350 ms apart: a text cursor blinks in the focused field, and the two programs
# need not be in the same phase of it. Two windows match when some grab of one equals some
# grab of the other.
shoot() {  # window id, picture
    xdotool mousemove 1279 1023
    sleep 0.5
    for frame in 0 1 2; do
        import -window "$1" "$2.$frame.png"
        sleep 0.35
    done
}
keys() {
    for key in "$@"; do xdotool key --clearmodifiers "$key"; done
}

# One session with one program: start, the main window, then the scene of the run.
#   session SIDE SCENE PROGRAM...      SCENE: main, avgthrust, cda or charts
session() {
    side=$1 scene=$2
    shift 2
    "$@" >"$scratch/$side-$scene.log" 2>&1 &
    program_pid=$!
    main=$(window_named "Rocket Altitude")
    # On a busy machine of two cores the program has, once in a while, found the test's X
    # server refusing it; it says so and ends. It is started once more, and said to have been.
    if [ -z "$main" ] && grep -q 'cannot be opened' "$scratch/$side-$scene.log"; then
        echo "note: $side $scene: the program could not open the display at its first start; started again:"
        sed 's/^/    /' "$scratch/$side-$scene.log"
        end_session
        "$@" >"$scratch/$side-$scene.log" 2>&1 &
        program_pid=$!
        main=$(window_named "Rocket Altitude")
    fi
    [ -n "$main" ] || {
        fail "$side: no main window; the program said:"; sed 's/^/    /' "$scratch/$side-$scene.log"
        end_session; return
    }
    xdotool windowfocus --sync "$main"
    case $scene in
    main) shoot "$main" "$scratch/$side-main" ;;
    avgthrust | cda)
        # The focus starts on the average thrust; eleven Tabs lead to its button, the
        # twelfth to the CDA one.
        [ "$scene" = avgthrust ] && tabs=11 || tabs=12
        for _ in $(seq "$tabs"); do keys Tab; done
        keys space
        [ "$scene" = avgthrust ] && caption="Average Thrust Calculation" || caption="Calculate CDA"
        dialog=$(window_named "$caption") || { fail "$side: $caption did not open"; end_session; return; }
        shoot "$dialog" "$scratch/$side-$scene" ;;
    charts)
        xdotool type --delay 20 "20"; keys Tab
        xdotool type --delay 20 "1.5"; keys Tab
        xdotool type --delay 20 "0.5"; keys Tab
        xdotool type --delay 20 "1"
        keys alt+c
        files=$(window_named "Rocket Altitude" "$main") || { fail "$side: Chart asked for no file"; end_session; return; }
        xdotool windowfocus --sync "$files"
        # A name no earlier run has left behind, so that no replace question comes up. The
        # first Return may only close the dialog's completion list.
        xdotool type --delay 20 "/tmp/flight-$$-$side"; keys Return
        sleep 0.5
        if xdotool search --onlyvisible --name "^Rocket Altitude\$" 2>/dev/null | grep -qx "$files"; then keys Return; fi
        coast=$(window_named "Coast Time") || { fail "$side: no Coast Time window"; end_session; return; }
        altitude=$(window_named "Altitude Chart") || { fail "$side: no Altitude Chart window"; end_session; return; }
        shoot "$altitude" "$scratch/$side-altitude"
        shoot "$coast" "$scratch/$side-coasttime" ;;
    esac
    end_session
}
# Ends the session's program, so that its windows are gone before the next one starts.
end_session() {
    kill "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
    program_pid=
}

for scene in main avgthrust cda charts; do
    session development "$scene" "$development_program"
    session installed "$scene" chroot "$root" env DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb HOME=/root /usr/bin/rocket-altitude
done

for picture in main avgthrust cda altitude coasttime; do
    least=
    for a in "$scratch/development-$picture".?.png; do
        for b in "$scratch/installed-$picture".?.png; do
            [ -f "$a" ] && [ -f "$b" ] || continue
            differing=$(compare -metric AE "$a" "$b" null: 2>&1)
            if [ -z "$least" ] || [ "$differing" -lt "$least" ] 2>/dev/null; then
                least=$differing
                cp "$a" "$scratch/development-$picture.png"
                cp "$b" "$scratch/installed-$picture.png"
            fi
        done
    done
    [ -n "$least" ] || { fail "no pictures of the $picture window to compare"; continue; }
    echo "$picture: $(identify -format '%wx%h' "$scratch/development-$picture.png") development," \
        "$(identify -format '%wx%h' "$scratch/installed-$picture.png") installed, $least pixels differ"
    [ "$least" = 0 ] || fail "the installed program's $picture window differs from the development build's"
done

# The main windows side by side, the development build on the left.
if [ -f "$scratch/development-main.png" ] && [ -f "$scratch/installed-main.png" ]; then
    convert \( "$scratch/development-main.png" -background white label:'development build' -gravity center -append \) \
        \( "$scratch/installed-main.png" -background white label:'installed package, minimal Debian 12' -gravity center -append \) \
        -bordercolor white -border 8 +append "$here/installed-vs-development.png" &&
        echo "side by side: $here/installed-vs-development.png"
fi

[ "$failures" -eq 0 ] && echo "the installed program's windows match the development build's"
[ "$failures" -eq 0 ]
