# A quicker build from scratch: the heavy third-party headers read once per
# library, and the libraries compiled in batches.

# The headers under pch/ gather the third-party headers (Qt, QCoro, nlohmann
# json, cpp-httplib) that the layers use most; each layer's header includes
# the one below it.
option(TXP_PRECOMPILED_HEADERS "Precompile the heavy third-party headers" ON)

# txp_precompile(target header): precompile pch/<header> for target.
function(txp_precompile target header)
  if(TXP_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/pch/${header})
    txp_precompiled_for_ccache(${target})
  endif()
endfunction()

# With -fpch-preprocess, the preprocessing pass that ccache runs on a miss
# names the precompiled header instead of writing out all the headers in it.
function(txp_precompiled_for_ccache target)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
endfunction()

# txp_reuse_precompiled(target from): target uses from's precompiled header;
# both must be compiled with the same options and the same Qt modules.
function(txp_reuse_precompiled target from)
  if(TXP_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
    txp_precompiled_for_ccache(${target})
    # A program's moc file is mostly empty (its sources include their own
    # moc output); loading the precompiled header would cost it seconds.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# The libraries compile their sources in batches of a few files each: the
# templates they share (Qt's containers, JSON conversions, coroutine tasks)
# are then instantiated, instrumented and optimised once per batch instead of
# once per file. A file whose file-local names clash with another file's, or
# whose coroutine frames hold file-local types (GCC reports those in a
# batch), is listed with txp_keep_unbatched and compiled on its own.
#
# Batches pay off only from scratch: an edited file recompiles its whole
# batch. So they are off in a developer's own build folder, and the scripts
# that build from scratch (the test command, the run command and the
# packages) turn them on; scripts/check-unbatched.sh, run by CI, compiles the
# libraries file by file, so that no file compiles only inside its batch.
option(TXP_UNITY_BUILD "Compile the libraries in batches" OFF)
set(TXP_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per batch of a unity build")

# txp_keep_unbatched(file...): these sources of the current folder are
# compiled one at a time, outside the batches.
function(txp_keep_unbatched)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# txp_batch_sources(target): compile target's sources in batches.
function(txp_batch_sources target)
  if(TXP_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TXP_UNITY_BATCH_SIZE})
  endif()
endfunction()
