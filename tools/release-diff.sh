# The native Release mirvo-diff, for the scripts that time or check it (tools/bench-compare,
# tools/bench-diff, tools/compare-listings); sourced, not run:
#   . tools/release-diff.sh
#   release_diff_build NAME    builds it when needed (preset native-release, in
#                              $MIRVO_BUILD_DIR/release, build/release by default), saying so
#                              as NAME; sets release_diff to the program's path
# The build's output goes to release.log in the tree and is shown when the build fails.
release_diff_build() {
  local name=$1 root tree
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  MIRVO_BUILD_DIR=$(realpath -m "${MIRVO_BUILD_DIR:-$root/build}")
  export MIRVO_BUILD_DIR
  tree=$MIRVO_BUILD_DIR/release
  echo "$name: building mirvo-diff (Release) in $tree"
  mkdir -p "$tree"
  if ! (cd "$root" && cmake --preset native-release-env &&
    cmake --build --preset native-release-env -j "$(nproc)" --target mirvo-diff) \
    >"$tree/release.log" 2>&1; then
    tail -n 30 "$tree/release.log" >&2
    echo "$name: building mirvo-diff failed (all of it in $tree/release.log)" >&2
    exit 1
  fi
  release_diff=$(cat "$tree/mirvo-diff.path")
}
