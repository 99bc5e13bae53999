# Sourced by the build and test scripts: how many jobs they may run at once.
# CMAKE_BUILD_PARALLEL_LEVEL limits them where set (CMake's own variable); all cores otherwise.
# Test programs run at most four at a time, so that windows do not wait seconds to activate.
build_jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
test_jobs=$(( build_jobs < 4 ? build_jobs : 4 ))
