# Sourced by the SMB benchmarks: a loopback Samba server (scripts/smb-server) whose share holds
# bench/, stopped and removed when the script exits. BENCH_ENTRIES chooses the tree: 11000 (the
# default) is 100 folders of 109 files, 100000 is 1,000 folders of 99 files.
#   start_bench_share           sets smb_dir, smb_port (ORVANE_SMB_PORT), bench_unc and bench_entries
#   smbclient_best_ns [RUNS] [COMMANDS]
#                               the best time of `smbclient -N -c COMMANDS` in bench/ (by default
#                               'recurse; ls', the whole tree)
smb_port=${ORVANE_SMB_BENCH_PORT:-4456}
export ORVANE_SMB_PORT=$smb_port
bench_unc='\\127.0.0.1\share\bench'
bench_entries=${BENCH_ENTRIES:-11000}
case $bench_entries in
11000) bench_folders=100 bench_files=109 ;;
100000) bench_folders=1000 bench_files=99 ;;
*)
    echo "smb-share.sh: BENCH_ENTRIES is 11000 or 100000, not $bench_entries" >&2
    exit 2
    ;;
esac

stop_bench_share() {
    "$root/scripts/smb-server" stop "$smb_dir" || true
    rm -rf "$smb_dir"
}

start_bench_share() {
    smb_dir=$(mktemp -d)
    trap stop_bench_share EXIT
    "$root/scripts/smb-server" start "$smb_dir"
    local tree=$smb_dir/share/bench
    for d in $(seq -w 0 $((bench_folders - 1))); do
        mkdir -p "$tree/folder$d"
        (cd "$tree/folder$d" && touch $(seq -f "file%03g.mp3" 0 $((bench_files - 1))))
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
