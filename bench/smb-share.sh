# Sourced by the SMB benchmarks: a loopback Samba server (scripts/smb-server) whose share holds
# bench/, 100 folders of 109 files (11,000 entries), stopped and removed when the script exits.
#   start_bench_share           sets smb_dir, smb_port (ORVANE_SMB_PORT) and bench_unc
#   smbclient_best_ns [RUNS] [COMMANDS]
#                               the best time of `smbclient -N -c COMMANDS` in bench/ (by default
#                               'recurse; ls', the whole tree)
smb_port=${ORVANE_SMB_BENCH_PORT:-4456}
export ORVANE_SMB_PORT=$smb_port
bench_unc='\\127.0.0.1\share\bench'

stop_bench_share() {
    "$root/scripts/smb-server" stop "$smb_dir" || true
    rm -rf "$smb_dir"
}

start_bench_share() {
    smb_dir=$(mktemp -d)
    trap stop_bench_share EXIT
    "$root/scripts/smb-server" start "$smb_dir"
    local tree=$smb_dir/share/bench
    for d in $(seq -w 0 99); do
        mkdir -p "$tree/folder$d"
        (cd "$tree/folder$d" && touch $(seq -f "file%03g.mp3" 0 108))
    done
    chmod -R a+rX "$tree"
}

smbclient_best_ns() {
    local best= took start
    for ((i = 0; i < ${1:-3}; i++)); do
        start=$(date +%s%N)
        timeout 120 smbclient -N -p "$smb_port" //127.0.0.1/share -D bench -c "${2:-recurse; ls}" >/dev/null 2>&1
        took=$(($(date +%s%N) - start))
        if [[ -z $best ]] || ((took < best)); then best=$took; fi
    done
    echo "$best"
}
