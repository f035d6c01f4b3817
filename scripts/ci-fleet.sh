#!/usr/bin/env bash
# The fleet playbook (contrib/ansible, docs/fleet.md) run as a team runs it,
# with ansible-playbook, against simulated readers on this machine:
#  - check mode reports every station that would change and changes nothing;
#  - the first run writes every reader, the second writes none;
#  - a settings file vireo-cli refuses (no network mode, a misspelt key)
#    fails the station, and its results file says so, not the last run's;
#  - a reader that answers nothing fails its station, and the results say so.
# Starts its own simulators on links in a fresh temporary folder, points the
# playbook at them and at the built vireo-cli, and removes everything at the
# end. Prints how long each run took. Installs ansible-core when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
# The checks below read vireo-cli's Russian messages: the C locale gives
# them, whatever the machine's.
export LC_ALL=C.UTF-8
unset LANGUAGE
scripts/setup.sh fleet
if [ ! -x build/cli/vireo-cli ] || [ ! -x build/sim/vireo-reader-sim ]; then
    scripts/build.sh release
fi

cli=$PWD/build/cli/vireo-cli
sim=$PWD/build/sim/vireo-reader-sim
work=$(mktemp -d)
sims=()
cleanup() {
    for pid in "${sims[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Ansible keeps its temporary files, and reads its settings, only here.
: > "$work/ansible.cfg"
export ANSIBLE_CONFIG=$work/ansible.cfg ANSIBLE_LOCAL_TEMP=$work/ansible-local \
    ANSIBLE_REMOTE_TEMP=$work/ansible-remote ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=0 \
    ANSIBLE_PYTHON_INTERPRETER=auto_silent

start_reader() { # LINK [SIMULATOR OPTION]...
    local link=$1
    shift
    "$sim" --link "$link" "$@" > /dev/null &
    sims+=("$!")
    for _ in $(seq 100); do
        [ -e "$link" ] && return 0
        sleep 0.1
    done
    echo "FAIL the simulator at $link did not start"
    exit 1
}

# Three readers with the simulator's factory settings; one link name holds
# a blank, as /dev/serial/by-id names may.
readers=("$work/reader-1" "$work/reader-2" "$work/reader 3")
for reader in "${readers[@]}"; do
    start_reader "$reader"
done

# The site's settings, unlike the factory ones in texts, numbers and the
# network mode.
printf '%s\r\n' '{"k7_emulation":"1","repeat":"1","wiegand":"2","order":"76543210","formats":["%02X%02X%02X%02X\\r\\n","","M:%02X","",""],"arguments":["b0 b1 b2 b3","","b0","",""],"no_card":"Card taken\\r\\n","network":"1"}' \
    > "$work/site.cfg"

write_vars() { # READER...: the playbook's variables for the station "localhost" (settings file: $config, else site.cfg)
    python3 - "$cli" "${config:-$work/site.cfg}" "$work/results" "$@" > "$work/vars.json" <<'PYTHON'
import json, sys
cli, config, results, *readers = sys.argv[1:]
print(json.dumps({"vireo_cli": cli, "vireo_config": config, "vireo_results_dir": results,
                  "vireo_readers": readers}))
PYTHON
}

failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

# Runs the playbook; LABEL names its log. Sets $changed (from the recap),
# $status and $seconds.
play() { # LABEL [ANSIBLE-PLAYBOOK OPTION]...
    local label=$1 start
    shift
    start=$EPOCHREALTIME
    status=0
    ansible-playbook -i localhost, -c local contrib/ansible/vireo-readers.yml -e "@$work/vars.json" "$@" \
        > "$work/$label.log" 2>&1 || status=$?
    seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
    changed=$(sed -n 's/^localhost *: .*changed=\([0-9]*\).*/\1/p' "$work/$label.log")
    printf '%-12s %5s s  exit status %d, changed=%s\n' "$label" "$seconds" "$status" "${changed:-?}"
}

# The outcome of every reader in the station's results file, one a line:
# "PORT OUTCOME SETTINGS".
outcomes() {
    python3 - "$work/results/localhost.json" <<'PYTHON'
import json, sys
for reader in json.load(open(sys.argv[1]))["readers"]:
    print(reader["port"], reader["outcome"], ",".join(d["setting"] for d in reader["differences"]))
PYTHON
}

expect_outcomes() { # LABEL EXPECTED
    local got
    got=$(outcomes 2>&1) || true
    [ "$got" = "$2" ] || { fail "$1: the readers' results"; diff <(echo "$2") <(echo "$got") || true; }
}

every_reader() { # OUTCOME SETTINGS
    for reader in "${readers[@]}"; do
        echo "$reader $1 $2"
    done
}

diff_status() { # what vireo-cli diff says of the readers now
    local s=0
    "$cli" diff --config "$work/site.cfg" "${readers[@]}" > /dev/null || s=$?
    echo "$s"
}

all_settings=ZFMT,ZARG,ZFMM,ZARM,ZNOC,ZWGD,ZDIR,ZBOR,ZRPT,ZNET
write_vars "${readers[@]}"

play check --check
{ [ "$status" -eq 0 ] && [ "$changed" = 1 ]; } || fail "check mode: would change the station"
expect_outcomes "check mode" "$(every_reader differs "$all_settings")"
[ "$(diff_status)" -eq 3 ] || fail "check mode changed a reader"

play first
{ [ "$status" -eq 0 ] && [ "$changed" = 1 ]; } || fail "first run: changes the station"
expect_outcomes "first run" "$(every_reader written "$all_settings")"
[ "$(diff_status)" -eq 0 ] || fail "first run: a reader still differs"

play second
{ [ "$status" -eq 0 ] && [ "$changed" = 0 ]; } || fail "second run: changes nothing"
expect_outcomes "second run" "$(every_reader same "")"

play check-again --check
{ [ "$status" -eq 0 ] && [ "$changed" = 0 ]; } || fail "check mode after the runs: nothing would change"

# Settings files vireo-cli refuses: one without a network mode (and no
# vireo_network), whose readers differ in the Wiegand variant; one with a
# misspelt key (--strict). The station fails, nothing is written, and the
# results file names the refusal instead of keeping the last run's "same".
sed -e 's/,"network":"1"//' -e 's/"wiegand":"2"/"wiegand":"3"/' "$work/site.cfg" > "$work/no-network.cfg"
sed 's/"wiegand"/"wwiegand"/' "$work/site.cfg" > "$work/misspelt.cfg"
for refused in no-network misspelt; do
    config=$work/$refused.cfg write_vars "${readers[@]}"
    play "$refused"
    [ "$status" -ne 0 ] || fail "$refused: the station fails"
    [ "$changed" = 0 ] || fail "$refused: nothing is written"
    case $refused in
        no-network) expect_outcomes "$refused" "$(every_reader failed ZWGD)"; says="Сетевой режим не задан" ;;
        misspelt) expect_outcomes "$refused" "$(every_reader failed "")"; says="wwiegand" ;;
    esac
    grep -q "$says" "$work/results/localhost.json" || fail "$refused: the results name the refusal"
done
[ "$(diff_status)" -eq 0 ] || fail "a refused settings file changed a reader"

# A fourth reader answers nothing: the station fails, the others stand.
start_reader "$work/silent" --silent
write_vars "${readers[@]}" "$work/silent"
play silent
[ "$status" -ne 0 ] || fail "a silent reader fails its station"
expect_outcomes "silent reader" "$(every_reader same "")
$work/silent failed "
grep -q "Ошибка чтения формата" "$work/silent.log" || fail "the failure names the reader's message"

if [ "$failures" -ne 0 ]; then
    for log in "$work"/*.log; do
        echo "--- $(basename "$log")"
        cat "$log"
    done
    echo "$failures fleet check(s) failed"
    exit 1
fi
echo "Fleet checks passed"
