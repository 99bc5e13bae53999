#!/usr/bin/env bash
# Builds the Debian package of the last commit twice, the program alone as the README's
# Installing block does, in two fresh clones at paths of different lengths and in build
# folders of different names, one after the other, under different umasks and time zones,
# and checks that the two .deb files are the same byte for byte. On a difference it names
# the archive members, and the files and file headers inside them, that differ. The scratch
# folder lives under SCRATCH_PARENT, in a build folder: a temporary folder may be mounted
# without the right to run programs from it, and the build runs the icon renderer it builds.
#   test_reproducible.sh REPOSITORY SCRATCH_PARENT [BUILD_TYPE, Release unless given]
set -euo pipefail
repository=$(cd "$1" && pwd)
mkdir -p "$2"
scratch=$(mktemp -d "$(cd "$2" && pwd)/reproducible.XXXXXX")
build_type=${3:-Release}
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/../../scripts/jobs.sh"

skip() {
    echo "SKIPPED: $*"
    # CI is meant to have everything: there a skip is a failure.
    [ "${CI:-}" = true ] && exit 1
    exit 0
}
commit=$(git -C "$repository" rev-parse --verify -q HEAD) || skip "$repository is not a git clone with a commit"
echo "building commit $commit twice"
[ -z "$(git -C "$repository" status --porcelain --untracked-files=no)" ] ||
    echo "note: the working tree has uncommitted changes; they are not in either build"

# The source date comes from the commit here, as in a user's build.
unset SOURCE_DATE_EPOCH

# build NAME CLONE BUILD UMASK TZ: clones the commit into CLONE, builds it in BUILD under
# UMASK and TZ and makes its package there. The packing step runs under umask 022, as
# Debian's package builds do: CPack gives the three members of the .deb archive the modes
# its umask leaves them. (The steps are chained: errexit does not hold in a tested subshell.)
build() {
    local clone=$2 build=$3 log=$scratch/$1.log
    (
        export TZ=$5
        (
            umask "$4" &&
                git clone --quiet --no-checkout "$repository" "$clone" &&
                git -C "$clone" checkout --quiet --detach "$commit" &&
                cmake -S "$clone" -B "$build" -DCMAKE_BUILD_TYPE="$build_type" -DBUILD_TESTING=OFF &&
                cmake --build "$build" -j"$build_jobs" --target rocket-altitude rocket_packaging_files
        ) && umask 0022 && cd "$build" && cpack -G DEB
    ) >"$log" 2>&1 || { cat "$log"; echo "FAIL: the $1 build failed"; exit 1; }
    echo "$1 build done at $(date -u '+%H:%M:%S') in ${build#"$scratch/"} (umask $4, TZ=$5, $build_type)"
}
# Each build folder lies inside its clone, as the README builds: with debug information the
# build folder's place relative to the sources is part of the build, since moc includes each
# header by its path relative to the build folder.
build first "$scratch/a" "$scratch/a/build-release" 0022 UTC0
build second "$scratch/second-clone" "$scratch/second-clone/build" 0002 XYZ-14

debs=("$scratch"/a/build-release/rocket-altitude_*.deb "$scratch"/second-clone/build/rocket-altitude_*.deb)
for deb in "${debs[@]}"; do
    [ -f "$deb" ] || { echo "FAIL: no package at $deb"; exit 1; }
done
sha256sum "${debs[@]}" | sed "s|$scratch/||"
cmp -s "${debs[@]}" && { echo "the two packages are identical"; exit 0; }

# What differs: the ar headers, each member, and inside each archive member its file list
# (names, modes, owners, sizes, times) and the files themselves.
echo "FAIL: the two packages differ"
first=$scratch/unpacked-first
second=$scratch/unpacked-second
mkdir -p "$first" "$second"
(cd "$first" && ar x "${debs[0]}")
(cd "$second" && ar x "${debs[1]}")
diff <(ar tv "${debs[0]}") <(ar tv "${debs[1]}") | sed 's/^/  ar headers: /' || true
for member in $(ar t "${debs[0]}"); do
    cmp -s "$first/$member" "$second/$member" && continue
    echo "  member $member differs"
    case $member in *.tar*) ;; *) continue ;; esac
    diff <(tar --full-time -tvf "$first/$member") <(tar --full-time -tvf "$second/$member") |
        sed "s|^|    $member listing: |" || true
    mkdir -p "$first/$member.d" "$second/$member.d"
    tar -xf "$first/$member" -C "$first/$member.d"
    tar -xf "$second/$member" -C "$second/$member.d"
    (cd "$first/$member.d" && find . -type f | sort) | while read -r file; do
        if [ ! -f "$second/$member.d/$file" ]; then
            echo "    $member: $file is only in the first package"
        elif ! cmp -s "$first/$member.d/$file" "$second/$member.d/$file"; then
            echo "    $member: $file differs in $(cmp -l "$first/$member.d/$file" "$second/$member.d/$file" | wc -l) bytes"
        fi
    done
done
exit 1
