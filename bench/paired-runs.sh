# Sourced by the side-by-side benchmarks: paired runs of a reference command and of ours, one of
# each a pair, their order alternating, so that the machine's load falls on both alike; a warm-up
# run of each first. Every run is bounded by $limit seconds (120 unless the script sets it).
#   paired NAME REFERENCE-COMMAND... -- OUR-COMMAND...
#       runs PAIRS pairs (default 7) and prints the median of each command's wall times, the median
#       of the pairs' ratios (ours over the reference's) and the range of the ratios
#   load_average    the load average over 1, 5 and 15 minutes
pairs=${PAIRS:-7}
limit=${limit:-120}

load_average() { cut -d' ' -f1-3 /proc/loadavg; }

# Runs one command, bounded, and prints its wall time in milliseconds.
wall_ms() {
    local start end
    start=$(date +%s%N)
    timeout "$limit" "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

paired() {
    local name=$1
    shift
    local reference=() ours=()
    while [[ $1 != -- ]]; do reference+=("$1"); shift; done
    shift
    ours=("$@")
    local reference_times=() our_times=() ratios=()
    timeout "$limit" "${reference[@]}" >/dev/null 2>&1 || true
    timeout "$limit" "${ours[@]}" >/dev/null 2>&1 || true
    for ((i = 0; i < pairs; i++)); do
        local r o
        if ((i % 2 == 0)); then
            r=$(wall_ms "${reference[@]}")
            o=$(wall_ms "${ours[@]}")
        else
            o=$(wall_ms "${ours[@]}")
            r=$(wall_ms "${reference[@]}")
        fi
        reference_times+=("$r")
        our_times+=("$o")
        ratios+=("$(awk -v o="$o" -v r="$r" 'BEGIN { printf "%.3f", o / (r ? r : 1) }')")
    done
    printf '%-44s reference %6s ms   ours %6s ms   ratio median %5s (range %s-%s)\n' "$name" \
        "$(median "${reference_times[@]}")" "$(median "${our_times[@]}")" "$(median "${ratios[@]}")" \
        "$(printf '%s\n' "${ratios[@]}" | sort -g | head -n 1)" "$(printf '%s\n' "${ratios[@]}" | sort -g | tail -n 1)"
}
