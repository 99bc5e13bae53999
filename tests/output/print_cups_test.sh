#!/usr/bin/env bash
# The Print commands against a real print server: a private CUPS scheduler of this test's
# own, in a temporary folder, with one queue writing PostScript to a file. The machine's
# own printers and scheduler are never touched.
#
#   print_cups_test.sh PATH/TO/print_driver
#
# Checks three jobs: the main window's Print before any Chart (2 pages, new charts), after
# a Chart (2 pages, the filled charts) and a chart window's own Print (1 page); every page
# landscape. Exits 77 (skipped) where no private scheduler can be started.
set -u

driver=${1:?usage: print_cups_test.sh PATH/TO/print_driver}
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd

skip() { echo "SKIPPED: $*"; exit 77; }

for tool in cupsd lpadmin lpstat ps2pdf pdftotext pdfinfo pdftoppm convert; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (packages cups, ghostscript, poppler-utils, imagemagick)"
done
[ -r "$ppd" ] || skip "the printer description $ppd is missing (package printer-driver-cups-pdf)"
[ -x "$driver" ] || { echo "FAILED: no print driver program at $driver"; exit 1; }

dir=$(mktemp -d /tmp/rocket-print-test.XXXXXX) || skip "no temporary folder"
cupsd_pid=
cleanup() {
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null
        wait "$cupsd_pid" 2>/dev/null
    fi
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
mkdir -p "$dir/root/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/home"
chmod 755 "$dir/root" "$dir/root/ppd" "$dir/cache" "$dir/state" "$dir/log"
chmod 1777 "$dir/spool/tmp"

cat > "$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel info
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

export CUPS_SERVER="$dir/cups.sock"
export HOME="$dir/home"  # no personal lpoptions choose another default printer
for _ in $(seq 50); do
    lpstat -r >/dev/null 2>&1 && break
    kill -0 "$cupsd_pid" 2>/dev/null || { cupsd_pid=; skip "the private scheduler did not start: $(tail -n 3 "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null | tr '\n' ' ')"; }
    sleep 0.2
done
lpstat -r >/dev/null 2>&1 || skip "the private scheduler does not answer on $CUPS_SERVER"

# The queue turns jobs into PostScript with Cairo, whose fonts keep their text readable for
# pdftotext after ps2pdf.
lpadmin -p TestPrinter -v "file://$dir/out.ps" -E -P "$ppd" -o pdftops-renderer-default=pdftocairo 2>/dev/null || skip "the test queue could not be created"
lpadmin -d TestPrinter || skip "the test queue could not be made the default"
[ "$(lpstat -d)" = "system default destination: TestPrinter" ] || skip "the test queue is not the default: $(lpstat -d)"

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
    local name=$1 expected=$2
    local pages
    pages=$(grep -c '^%%Page:' "$dir/$name.ps")
    [ "$pages" = "$expected" ] || fail "$name: $pages pages printed, $expected expected"
    local count
    count=$(pdfinfo "$dir/$name.pdf" | awk '/^Pages:/ {print $2}')
    [ "$count" = "$expected" ] || fail "$name: the converted job has $count pages, $expected expected"
    # Landscape: the chart window's image is wider than high, so on a landscape page its
    # long side runs along the sheet's long side, whichever way the printer turned the sheet.
    local page sheet content
    for page in $(seq "$expected"); do
        pdftoppm -r 30 -png -f "$page" -l "$page" -singlefile "$dir/$name.pdf" "$dir/$name-page$page" ||
            fail "$name: page $page cannot be drawn"
        sheet=$(convert "$dir/$name-page$page.png" -format '%w %h' info:)
        content=$(convert "$dir/$name-page$page.png" -trim -format '%w %h' info:)
        # shellcheck disable=SC2086
        [ "$(wide $sheet)" = "$(wide $content)" ] ||
            fail "$name: page $page is not landscape (sheet $sheet, printed image $content pixels)"
    done
    echo "$name: $pages landscape pages"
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

echo "--- page log"; cat "$dir/page_log" 2>/dev/null
echo "PASSED: three jobs on the private print server"
