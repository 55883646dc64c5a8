# Common compile options shared by every target of the tree.
add_library(txp_options INTERFACE)
target_compile_features(txp_options INTERFACE cxx_std_20)
target_compile_options(txp_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wno-missing-field-initializers)
target_compile_definitions(txp_options INTERFACE QT_DISABLE_DEPRECATED_BEFORE=0x060400)

if(TXP_SANITIZE)
  target_compile_options(txp_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(txp_options INTERFACE -fsanitize=address,undefined)
endif()
