#!/usr/bin/env bash
# The Print commands against a real print server: a private CUPS scheduler of this test's
# own, in a scratch folder of its own under /tmp, with one queue writing PostScript to a
# file. The machine's own printers and scheduler are never touched.
#
#   print_cups_test.sh PATH/TO/print_driver
#
# Checks five jobs: the main window's Print before any Chart (2 pages, new charts), after
# a Chart (2 pages, the filled charts) and a chart window's own Print (1 page), every page
# landscape; and the flight card's Print, of a card and of one as full as a card gets (1
# portrait page each). Then every way a print can fail: a printer that rejects jobs, a stopped one,
# a job the scheduler refuses, a job it takes and then stops or gives up (a broken printer
# description), a printer that only is slow, a printer removed between the readiness check
# and the job, a print system that cannot be reached or whose library cannot be loaded, and
# the PDF file saved instead into a missing folder, onto a full disk and into a folder the
# user may not write. Exits 77 (skipped) where no private scheduler can be started; under
# CI=true, where everything is meant to be there, that is a failure.
set -u

driver=${1:?usage: print_cups_test.sh PATH/TO/print_driver}
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd

# cupsd, lpadmin, cupsaccept and the like live in sbin, which a user's PATH often lacks.
PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin"
# Every answer read below is the tools' untranslated text.
if locale -a 2>/dev/null | grep -qix 'c\.utf-\?8'; then export LC_ALL=C.UTF-8; else export LC_ALL=C; fi
unset LANGUAGE

skip() {
    if [ "${CI:-}" = true ]; then echo "FAILED (a skip counts as a failure under CI=true): $*"; exit 1; fi
    echo "SKIPPED: $*"
    exit 77
}

for tool in cupsd lpadmin lpstat lp cancel cupsaccept cupsreject cupsenable cupsdisable ps2pdf pdftotext pdfinfo pdftoppm convert; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (packages cups, cups-client, cups-bsd, ghostscript, poppler-utils, imagemagick)"
done
[ -r "$ppd" ] || skip "the printer description $ppd is missing (package printer-driver-cups-pdf)"
[ -x "$driver" ] || { echo "FAILED: no print driver program at $driver"; exit 1; }

# Started as root, the scheduler runs its filters as the lp user, who must reach everything
# they read and write. The clone and its build folder may live where lp cannot (a private
# home, /root, mode 700), so the scratch folder is made under /tmp, which everyone may search.
scratch_parent=/tmp
[ -n "$(find "$scratch_parent" -maxdepth 0 -perm -o+x)" ] ||
    skip "$scratch_parent is not searchable by others, so the CUPS filters (user lp) could not reach a scratch folder there"
dir=$(mktemp -d "$scratch_parent/rocket-print-test.XXXXXX") || skip "no scratch folder in $scratch_parent"
cupsd_pid=
small_disk=
cleanup() {
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null
        wait "$cupsd_pid" 2>/dev/null
    fi
    if [ -n "$small_disk" ]; then umount "$small_disk" 2>/dev/null; fi
    if [ -n "${KEEP_PRINT_TEST_DIR:-}" ]; then echo "kept $dir"; else rm -rf "$dir"; fi
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*"
    echo "--- scheduler error log"; tail -n 40 "$dir/log/error_log" 2>/dev/null
    exit 1
}

# The scheduler's filters run as the lp user: everything they read must be readable by others.
chmod 755 "$dir"
mkdir -p "$dir/root/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/home" "$dir/files"
chmod 755 "$dir/root" "$dir/root/ppd" "$dir/cache" "$dir/state" "$dir/log"
chmod 1777 "$dir/spool/tmp"

socket="$dir/cups.sock"

cat > "$dir/cupsd.conf" <<CONF
Listen $socket
LogLevel info
# One active job at most: a held job makes the scheduler refuse the next one.
MaxJobs 1
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat > "$dir/cups-files.conf" <<CONF
ServerRoot $dir/root
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/spool/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/page_log
FileDevice Yes
Printcap $dir/printcap
CONF

cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
cupsd_pid=$!

export CUPS_SERVER="$socket"
export HOME="$dir/home"  # no personal lpoptions choose another default printer
for _ in $(seq 50); do
    lpstat -r >/dev/null 2>&1 && break
    kill -0 "$cupsd_pid" 2>/dev/null || { cupsd_pid=; skip "the private scheduler did not start: $(tail -n 3 "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null | tr '\n' ' ')"; }
    sleep 0.2
done
lpstat -r >/dev/null 2>&1 || skip "the private scheduler does not answer on $CUPS_SERVER"

# The queue turns jobs into PostScript with Cairo, whose fonts keep their text readable for
# pdftotext after ps2pdf.
# A scheduler that has just begun to answer may still refuse to add a queue for a moment.
queued=false
for _ in $(seq 25); do
    if lpadmin -p TestPrinter -v "file://$dir/out.ps" -E -P "$ppd" -o pdftops-renderer-default=pdftocairo 2>"$dir/log/lpadmin.err"; then
        queued=true
        break
    fi
    sleep 0.2
done
$queued || skip "the test queue could not be created: $(cat "$dir/log/lpadmin.err")"
lpadmin -d TestPrinter || fail "the test queue could not be made the default"
[ "$(lpstat -d)" = "system default destination: TestPrinter" ] || fail "the test queue is not the default: $(lpstat -d)"

# Runs one Print command and waits until its job has left the queue; keeps its output.
print_job() {
    local name=$1; shift
    rm -f "$dir/out.ps"
    QT_QPA_PLATFORM=offscreen "$driver" "$@" >"$dir/log/$name.out" 2>&1 ||
        fail "$name: the Print command reported: $(grep -v 'XDG_RUNTIME_DIR\|raise()' "$dir/log/$name.out")"
    for _ in $(seq 150); do
        [ -z "$(lpstat -o TestPrinter 2>/dev/null)" ] && [ -s "$dir/out.ps" ] && break
        sleep 0.2
    done
    [ -z "$(lpstat -o TestPrinter 2>/dev/null)" ] || fail "$name: the job did not finish: $(lpstat -o TestPrinter)"
    [ -s "$dir/out.ps" ] || fail "$name: the job printed nothing"
    cp "$dir/out.ps" "$dir/$name.ps"
    ps2pdf -dAutoRotatePages=/None "$dir/$name.ps" "$dir/$name.pdf" || fail "$name: the printed PostScript does not convert"
    pdftotext -layout "$dir/$name.pdf" "$dir/$name.txt" || fail "$name: no text in the printed pages"
}

wide() { if [ "$1" -gt "$2" ]; then echo wide; else echo tall; fi; }

check_pages() {
    local name=$1 expected=$2 orientation=${3:-landscape}
    local pages
    pages=$(grep -c '^%%Page:' "$dir/$name.ps")
    [ "$pages" = "$expected" ] || fail "$name: $pages pages printed, $expected expected"
    local count
    count=$(pdfinfo "$dir/$name.pdf" | awk '/^Pages:/ {print $2}')
    [ "$count" = "$expected" ] || fail "$name: the converted job has $count pages, $expected expected"
    # Landscape: the chart window's image is wider than high, so on a landscape page its
    # long side runs along the sheet's long side, whichever way the printer turned the sheet.
    # Portrait: the card's page is higher than wide, on a sheet that stands upright.
    local page sheet content
    for page in $(seq "$expected"); do
        pdftoppm -r 30 -png -f "$page" -l "$page" -singlefile "$dir/$name.pdf" "$dir/$name-page$page" ||
            fail "$name: page $page cannot be drawn"
        sheet=$(convert "$dir/$name-page$page.png" -format '%w %h' info:)
        content=$(convert "$dir/$name-page$page.png" -trim -format '%w %h' info:)
        if [ "$orientation" = landscape ]; then
            # shellcheck disable=SC2086
            [ "$(wide $sheet)" = "$(wide $content)" ] ||
                fail "$name: page $page is not landscape (sheet $sheet, printed image $content pixels)"
        else
            # shellcheck disable=SC2086
            [ "$(wide $sheet)" = tall ] && [ "$(wide $content)" = tall ] ||
                fail "$name: page $page is not portrait (sheet $sheet, printed image $content pixels)"
        fi
    done
    echo "$name: $pages $orientation pages"
}

# Each text must appear, in this order, in the job's pages.
check_text() {
    local name=$1; shift
    local text
    for text in "$@"; do
        grep -qF -- "$text" "$dir/$name.txt" || fail "$name: \"$text\" is missing from the printed pages"
    done
}

# The scheduler's page log: job number, page total and the job's name.
check_page_log() {
    local name=$1 job=$2 expected=$3
    grep -q "^TestPrinter [^ ]* $job .* total $expected .*Rocket Altitude" "$dir/page_log" ||
        fail "$name: the page log has no job $job named \"Rocket Altitude\" of $expected pages: $(cat "$dir/page_log")"
}

print_job before-chart print-new
check_pages before-chart 2
check_text before-chart "Altitude Chart" "Coast Time"
grep -q "vs. Lift-off Weight" "$dir/before-chart.txt" && fail "before-chart: new chart windows printed with chart content"
[ "$(grep -n 'Altitude Chart' "$dir/before-chart.txt" | head -1 | cut -d: -f1)" -lt \
  "$(grep -n 'Coast Time' "$dir/before-chart.txt" | head -1 | cut -d: -f1)" ] ||
    fail "before-chart: the altitude chart is not on the first page"
check_page_log before-chart 1 2

print_job after-chart print-charted
check_pages after-chart 2
check_page_log after-chart 2 2
check_text after-chart "Altitude vs. Lift-off Weight" "Coast Time vs. Lift-off Weight" \
    "Liftoff Weight (oz.)" "Altitude (ft.)" "Coast Time (sec.)" "CDA" "0.05" "7.5" "5000"
pdftotext -f 1 -l 1 "$dir/after-chart.pdf" - | grep -qF "Altitude vs. Lift-off Weight" ||
    fail "after-chart: page 1 is not the altitude chart"
pdftotext -f 2 -l 2 "$dir/after-chart.pdf" - | grep -qF "Coast Time vs. Lift-off Weight" ||
    fail "after-chart: page 2 is not the coast-time chart"

print_job chart-window print-window
check_pages chart-window 1
check_page_log chart-window 3 1
check_text chart-window "Altitude vs. Lift-off Weight" "CDA" "10"
grep -q "Coast Time vs" "$dir/chart-window.txt" && fail "chart-window: the coast-time chart was printed too"

print_job card print-card
check_pages card 1 portrait
check_page_log card 4 1
check_text card "Rocket Altitude Flight Card" "2027-05-14" "Maximum Altitude" "943.18 ft (287.48 m)" \
    "Listed delays (from burnout)" "Speed at Ejection" "best" "Rod exit speed 31.62 ft/s is below 45 ft/s" \
    "Thrust (N)" "average 5.12 N"

print_job card-crowded print-card crowded
check_pages card-crowded 1 portrait
check_page_log card-crowded 5 1
check_text card-crowded "Delays 2 to 13 s" "13 s" "8.5 s after" "23.25 ft/s falling (16.11 m/s)" \
    "The rocket cannot lift off: the average thrust is below its weight." "Time (s)"

# ---- Every failure is told, naming the printer or file and the cause; none prints.

# The jobs the page log shows pages of: a job whose filter failed is logged with none.
printed_jobs() { grep -vc ' total 0 ' "$dir/page_log"; }

# Runs one Print command that must fail; keeps what it told the user.
print_fails() {
    local name=$1; shift
    local jobs_before
    jobs_before=$(printed_jobs)
    QT_QPA_PLATFORM=offscreen "$driver" "$@" >"$dir/log/$name.out" 2>&1 && fail "$name: the Print command reported no failure"
    told=$(grep -v 'XDG_RUNTIME_DIR\|raise()' "$dir/log/$name.out")
    [ -z "$(lpstat -o 2>/dev/null | grep -v "^${held_job:-none} ")" ] || fail "$name: a job is left in the queue: $(lpstat -o)"
    [ "$(printed_jobs)" = "$jobs_before" ] || fail "$name: a job was printed after all: $(tail -n 1 "$dir/page_log")"
}
expect_told() {
    local name=$1 text=$2
    grep -qF -- "$text" <<<"$told" || fail "$name: the user was not told \"$text\" but: $told"
}

cupsreject -r "Paper tray is being refilled" TestPrinter || fail "cupsreject did not work"
print_fails rejecting print-charted
expect_told rejecting "The printer “TestPrinter” is not accepting jobs (“Paper tray is being refilled”), so the charts cannot be printed."
print_fails card-rejecting print-card
expect_told card-rejecting "The printer “TestPrinter” is not accepting jobs (“Paper tray is being refilled”), so the flight card cannot be printed."
cupsaccept TestPrinter

cupsdisable -r "Out of toner" TestPrinter || fail "cupsdisable did not work"
print_fails stopped print-window
expect_told stopped "The printer “TestPrinter” is stopped (“Out of toner”)"
cupsenable TestPrinter

# A held job fills the one place the scheduler has: it refuses the next job when it arrives.
held_job=$(lp -d TestPrinter -H indefinite -t held "$dir/cupsd.conf" | sed -n 's/^request id is \([^ ]*\) .*/\1/p')
[ -n "$held_job" ] || fail "the held job could not be queued"
print_fails refused print-charted
expect_told refused "Could not print on the printer “TestPrinter”: the print system refused the job (“Too many active jobs.”). Nothing was printed."
cancel -a TestPrinter
held_job=
lpstat -o TestPrinter | grep -q . && fail "the held job did not go away"

# ---- A job the scheduler takes and then stops is told, with the printer's state message.
# A printer description of the test's own whose last filter fails, as a broken driver does.
sed -e '/^\*cupsFilter/d' -e '/^\*PCFileName:/a *cupsFilter2: "application/vnd.cups-pdf application/vnd.cups-postscript 0 /bin/false"' \
    "$ppd" >"$dir/broken.ppd"
grep -q '^\*cupsFilter2: .*/bin/false' "$dir/broken.ppd" || fail "the broken printer description was not made"
lpadmin -p Broken -v "file://$dir/broken.ps" -E -P "$dir/broken.ppd" 2>/dev/null || fail "the broken queue could not be created"
lpadmin -d Broken || fail "the broken queue could not be made the default"
held_job='Broken-[0-9]*'
print_fails broken-filter print-window
expect_told broken-filter "The print system stopped the job on the printer “Broken” (“Filter failed”): the charts have not been printed, or not completely."
[ "$(lpstat -o Broken | wc -l)" = 1 ] || fail "broken-filter: the stopped job is not in the queue: $(lpstat -o)"
echo "broken-filter: the stopped job told"
# The next Print is told before any job: the stopped job and the printer's message say why.
print_fails broken-again print-charted
expect_told broken-again "The printer “Broken” has stopped a job that still waits in its queue (“Filter failed”), so the charts are not sent to it"
[ "$(lpstat -o Broken | wc -l)" = 1 ] || fail "broken-again: another job went into the stopped queue: $(lpstat -o)"
echo "broken-again: told before the job"
cancel -a Broken
held_job=

# ---- A printer that is only slow is not waited for: its job is followed a few seconds, the
# window answering all the while, and nothing is told.
printf '#!/bin/sh\n# A printer that takes its time (until the job is cancelled).\nexec sleep 60\n' >"$dir/slow-filter"
chmod 755 "$dir/slow-filter"
sed -e '/^\*cupsFilter/d' -e "/^\*PCFileName:/a *cupsFilter2: \"application/vnd.cups-pdf application/vnd.cups-postscript 0 $dir/slow-filter\"" \
    "$ppd" >"$dir/slow.ppd"
lpadmin -p Slow -v "file://$dir/slow.ps" -E -P "$dir/slow.ppd" 2>/dev/null || fail "the slow queue could not be created"
lpadmin -d Slow || fail "the slow queue could not be made the default"
started=$(date +%s%N)
QT_QPA_PLATFORM=offscreen "$driver" print-window >"$dir/log/slow.out" 2>&1 ||
    fail "slow: the Print command reported: $(cat "$dir/log/slow.out")"
took=$((($(date +%s%N) - started) / 1000000))
followed=$(sed -n 's/^followed the job for \([0-9]*\) ms; the event loop stood still for \([0-9]*\) ms at most$/\1 \2/p' "$dir/log/slow.out")
[ -n "$followed" ] || fail "slow: the job was not followed: $(cat "$dir/log/slow.out")"
read -r followed_ms pause_ms <<<"$followed"
lpstat -o Slow | grep -q . || fail "slow: the job finished within the watch, so this showed nothing"
# Waiting for the printer takes the slow filter's minute; the margins are a loaded machine's.
[ "$took" -lt 40000 ] && [ "$followed_ms" -lt 20000 ] ||
    fail "slow: the command waited for the slow printer: $took ms in all, $followed_ms ms following the job"
# Half the five seconds' watch standing still is waiting on the scheduler; a loaded machine pauses far less.
[ "$pause_ms" -lt 2500 ] || fail "slow: the window stood still for $pause_ms ms while the job was followed"
grep -v 'XDG_RUNTIME_DIR\|raise()\|^followed the job' "$dir/log/slow.out" | grep -q . &&
    fail "slow: the user was told something about a job that is only slow: $(cat "$dir/log/slow.out")"
cancel -a Slow
# The one place for a job is free again only once the slow filter has ended.
for _ in $(seq 100); do lpstat -o Slow 2>/dev/null | grep -q . || break; sleep 0.1; done
lpstat -o Slow 2>/dev/null | grep -q . && fail "slow: the cancelled job did not go away"
echo "slow: followed $followed_ms ms (the event loop still for $pause_ms ms at most), then left alone; $took ms in all"

# ---- A printer removed between the readiness check and the job is called that. strace holds
# the job's connection to the scheduler back for 3 s; the printer is removed meanwhile.
command -v strace >/dev/null 2>&1 || skip "strace is not installed (package strace)"
strace -qq -e trace=none true 2>/dev/null || skip "strace cannot trace here (ptrace not permitted)"
lpadmin -d TestPrinter || fail "the test queue could not be made the default again"
# LeakSanitizer cannot work under ptrace: a sanitizer build checks leaks in the other runs.
traced_asan_options="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# Which connect() is the job's: the last to the scheduler before the job is created (the
# IPP request that begins 02 00 00 05, Create-Job), counted in a run like the one to come.
ASAN_OPTIONS=$traced_asan_options QT_QPA_PLATFORM=offscreen strace -qq -x -s 8 -e trace=connect,sendto -o "$dir/log/count.strace" \
    "$driver" print-window >"$dir/log/count.out" 2>&1 || fail "removed: the counting run failed: $(cat "$dir/log/count.out")"
job_connect=$(awk -v socket="$socket" '
    /^connect\(/ { count++; if (index($0, socket)) last = count }
    /^sendto\(.*"\\x02\\x00\\x00\\x05/ { print last; exit }' "$dir/log/count.strace")
[ -n "$job_connect" ] || fail "removed: no job was created in the counting run"
for _ in $(seq 150); do [ -z "$(lpstat -o TestPrinter)" ] && break; sleep 0.2; done
ASAN_OPTIONS=$traced_asan_options QT_QPA_PLATFORM=offscreen strace -qq -e trace=connect -e inject=connect:delay_enter=3000000:when="$job_connect" \
    -o "$dir/log/removed.strace" "$driver" print-window >"$dir/log/removed.out" 2>&1 &
removed_pid=$!
connects() { cat "$dir/log/removed.strace" 2>/dev/null | grep -c '^connect('; }
for _ in $(seq 100); do
    [ "$(connects)" -ge "$job_connect" ] && break
    sleep 0.1
done
[ "$(connects)" -ge "$job_connect" ] || fail "removed: the job's connection was never made"
lpadmin -x TestPrinter || fail "removed: the printer could not be removed"
wait "$removed_pid" && fail "removed: the Print command reported no failure"
told=$(grep -v 'XDG_RUNTIME_DIR\|raise()' "$dir/log/removed.out")
expect_told removed "Could not print on the printer “TestPrinter”: the printer no longer exists in the print system. Nothing was printed."
grep -q "No such file" <<<"$told" && fail "removed: the user was told the library's words: $told"
echo "removed: told the printer no longer exists"

CUPS_SERVER="$dir/no-scheduler.sock" print_fails unreachable print-charted
expect_told unreachable "The print system cannot be reached: no print scheduler answers at “$dir/no-scheduler.sock”"
grep -q "No printer is set up" <<<"$told" && fail "unreachable: the user was told there is no printer: $told"

# A print system whose library cannot be loaded: a broken file of its name comes first on
# the library path. The scheduler is never asked.
mkdir "$dir/broken-library" && : >"$dir/broken-library/libcups.so.2" || fail "no broken library could be made"
LD_LIBRARY_PATH="$dir/broken-library${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" print_fails no-library print-charted
expect_told no-library "The print system's library “libcups.so.2” could not be loaded (“$dir/broken-library/libcups.so.2: file too short”), so the charts cannot be printed."

# Without a printer the charts can be saved as a PDF file instead, into a real file.
export CUPS_SERVER="$dir/no-scheduler.sock"
QT_QPA_PLATFORM=offscreen "$driver" fallback "$dir/files/charts.pdf" >"$dir/log/fallback.out" 2>&1 ||
    fail "fallback: the PDF file was not saved: $(cat "$dir/log/fallback.out")"
[ "$(pdfinfo "$dir/files/charts.pdf" | awk '/^Pages:/ {print $2}')" = 2 ] || fail "fallback: the PDF file does not hold the two pages"
echo "fallback: the two pages saved as a PDF file"

saved_in() {
    local name=$1 path=$2 cause=$3
    print_fails "$name" fallback "$path"
    expect_told "$name" "Could not save the charts in the PDF file “$path”: $cause. Nothing was saved."
    echo "$name: told \"$cause\""
}
saved_in missing-folder "$dir/files/gone/charts.pdf" "the folder “$dir/files/gone” does not exist"
[ -e "$dir/files/gone" ] && fail "missing-folder: the folder was created"
# The file dialog would add ".pdf" to /dev/full's name: a link of that name leads to it.
ln -s /dev/full "$dir/files/full.pdf" || fail "device-full: no link to /dev/full could be made"
saved_in device-full "$dir/files/full.pdf" "the disk that holds the folder “$dir/files” is full"
[ -c /dev/full ] || fail "device-full: /dev/full is gone"
# A real disk that fills up part way: the incomplete file must not stay behind.
if [ "$(id -u)" -eq 0 ] && mkdir "$dir/small" && mount -t tmpfs -o size=16k tmpfs "$dir/small" 2>/dev/null; then
    small_disk="$dir/small"
    saved_in disk-full "$dir/small/charts.pdf" "the disk that holds the folder “$dir/small” is full"
    [ -e "$dir/small/charts.pdf" ] && fail "disk-full: the incomplete file was left behind"
else
    echo "disk-full: no small disk can be mounted here (not root); /dev/full stood in for it"
fi
mkdir "$dir/files/locked" && chmod 555 "$dir/files/locked"
if [ "$(id -u)" -ne 0 ]; then
    saved_in no-permission "$dir/files/locked/charts.pdf" "you do not have permission to write in the folder “$dir/files/locked”"
else
    # Root may write anywhere: the command runs as an ordinary user, as a person meets it.
    command -v setpriv >/dev/null 2>&1 || skip "setpriv is not installed (package util-linux), needed to print as an ordinary user"
    chmod o+rx "$dir/home"
    # The build folder may be private to root: the user runs a copy the scratch folder holds.
    install -m 755 "$driver" "$dir/print_driver" || fail "no-permission: the print driver could not be copied"
    told=$(HOME="$dir/home" QT_QPA_PLATFORM=offscreen setpriv --reuid=65534 --regid=65534 --clear-groups \
        "$dir/print_driver" fallback "$dir/files/locked/charts.pdf" 2>&1) && fail "no-permission: the Print command reported no failure"
    expect_told no-permission "Could not save the charts in the PDF file “$dir/files/locked/charts.pdf”: you do not have permission to write in the folder “$dir/files/locked”. Nothing was saved."
    echo "no-permission: told the folder may not be written"
fi

echo "--- page log"; cat "$dir/page_log" 2>/dev/null
echo "PASSED: five jobs and every kind of failure on the private print server"
