# A quicker build from scratch: the heavy third-party headers read once per
# library, and the plain-C++ libraries compiled in batches.

# The headers under pch/ gather the third-party headers (Qt, QCoro, nlohmann
# json, cpp-httplib) that the layers use most; each layer's header includes
# the one below it.
option(TXP_PRECOMPILED_HEADERS "Precompile the heavy third-party headers" ON)

# txp_precompile(target header): precompile pch/<header> for target.
function(txp_precompile target header)
  if(TXP_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/pch/${header})
  endif()
endfunction()

# txp_reuse_precompiled(target from): target uses from's precompiled header;
# both must be compiled with the same options and the same Qt modules.
function(txp_reuse_precompiled target from)
  if(TXP_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# The records and the server compile their sources in batches of a few files
# each: the JSON conversions and containers they share are then instantiated
# and optimised once per batch instead of once per file. The libraries with
# coroutines stay one file at a time: batched, GCC takes their coroutine
# frames for types of a header and warns about their file-local members.
option(TXP_UNITY_BUILD "Compile the records and the server in batches" ON)
set(TXP_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per batch of a unity build")

# txp_batch_sources(target): compile target's sources in batches.
function(txp_batch_sources target)
  if(TXP_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TXP_UNITY_BATCH_SIZE})
  endif()
endfunction()
