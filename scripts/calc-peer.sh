# What the benchmarks that run beside LibreOffice Calc share, sourced by them (scripts/bench-edits,
# scripts/bench-sheet): Calc installed when missing, a peer's round started again when Calc falls
# over, and the figures read from the programs' output.
#
# Calc is a peer, never a dependency of the build or the tests: when it is missing, install_calc
# installs libreoffice-calc-nogui and python3-uno with apt. Environment: BENCH_PEER_TRIES (how
# often a round is started when Calc falls over mid-run, default 3).

apt_get() {
  if [ "$(id -u)" -eq 0 ]; then apt-get "$@"; else sudo apt-get "$@"; fi
}

install_calc() {
  if ! command -v soffice >/dev/null || ! /usr/bin/python3 -c "import uno" 2>/dev/null; then
    apt_get update -qq >/dev/null
    DEBIAN_FRONTEND=noninteractive apt_get install -y -qq --no-install-recommends \
      libreoffice-calc-nogui python3-uno >/dev/null
  fi
  calc_version=$(soffice --version 2>/dev/null | head -1)
}

# run_peer PROFILE LABEL COMMAND...: a peer's round, printing its output. Calc's user profile
# lives in PROFILE, made anew for each try; a try whose Calc fell over (a DisposedException, a lost
# bridge: the command failed or printed no LABEL line) is run again, with a note on standard error,
# so that a figure is never missing because the peer fell over.
run_peer() {
  local profile=$1 label=$2 try out
  shift 2
  for ((try = 1; try <= ${BENCH_PEER_TRIES:-3}; ++try)); do
    rm -rf "$profile"
    mkdir -p "$profile"
    if out=$("$@" 2>"$profile.log") && grep -q "^$label:" <<<"$out"; then
      printf '%s\n' "$out"
      return 0
    fi
    echo "Calc fell over in try $try, started again: $(tail -1 "$profile.log")" >&2
  done
  echo "Calc fell over in every one of $((try - 1)) tries" >&2
  return 1
}

# a / b with two decimals, or three below 0.1 so that a small ratio still reads.
ratio_of() { awk -v a="$1" -v b="$2" 'BEGIN { r = a / b; printf (r < 0.1 ? "%.3f" : "%.2f"), r }'; }
median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
# The number after "LABEL:" in a program's output.
figure() { awk -v label="$1:" 'index($0, label) == 1 { print $(NF - 1) }' <<<"$2"; }
