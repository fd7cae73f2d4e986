# Sourced by the scripts' tests: a scratch folder that goes at exit, and fail() for a check
# that does not hold.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
