# Build-speed settings: a faster linker when one is installed, and unity builds. None of it
# changes what the code does.

# mold, else lld: both link the large test binaries many times faster than GNU ld.
find_program(TOVIK_MOLD mold)
find_program(TOVIK_LLD ld.lld)
if(TOVIK_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(TOVIK_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# tovik_unity(<target> <batch size>): compiles the target's files a batch at a time, so the
# standard, toolkit and gtest headers are parsed once a batch instead of once a file; that halves
# the build. Files of one batch share a translation unit, so file-local helpers (anonymous
# namespaces, static functions) must not share names across a folder: put shared helpers in a
# header, and a test file's helpers in a namespace named after the file.
# Precompiled headers were measured here and made every file slower (loading a 120 MB header
# costs more than parsing what it holds), so there are none.
function(tovik_unity target batch)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${TOVIK_UNITY} UNITY_BUILD_BATCH_SIZE ${batch})
  if(TOVIK_UNITY)
    # In a batch a class of one file that holds a file-local type is "not in the main file",
    # which GCC warns about although nothing is shared; built file by file it is silent.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
