# Copies the interface project beside the program, signs it as the seed revision and writes the
# asset manifest: a JSON list of every packaged asset key, in sorted order.
# Inputs: SOURCE_ROOT (the repository), OUTPUT_DIR (the program's folder), SIGNER (the content
# signer program), KEYS_DIR (the build tree's signing keys, never installed), PROJECT_ID.
set(interface assets/sealed/editor_ui)
set(keys "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/${interface}/*)
list(SORT files)
file(REMOVE_RECURSE ${OUTPUT_DIR}/${interface})
foreach(key ${files})
  get_filename_component(folder ${key} DIRECTORY)
  file(COPY ${SOURCE_ROOT}/${key} DESTINATION ${OUTPUT_DIR}/${folder})
  list(APPEND keys "\"${key}\"")
endforeach()

# Every file is an unencrypted entry, so the plain assets read the same bytes when the content
# runtime is off. The build's private key goes to a 0600 file beside the program, never into the
# interface.
execute_process(
  COMMAND ${SIGNER} --source ${SOURCE_ROOT}/${interface} --out ${OUTPUT_DIR}/${interface} --project ${PROJECT_ID}
          --revision 0 --revision-id seed --plain --codec none --keys ${KEYS_DIR}
          --runtime-content ${OUTPUT_DIR}/${interface}/runtime_content.json --update-policy onNextLaunch
          --build-key-file ${OUTPUT_DIR}/build_private_key
  RESULT_VARIABLE signed)
if(NOT signed EQUAL 0)
  message(FATAL_ERROR "signing the interface project failed")
endif()
list(APPEND keys "\"${interface}/.manifest.json\"" "\"${interface}/runtime_content.json\"")
list(SORT keys)

list(JOIN keys ",\n  " body)
file(WRITE ${OUTPUT_DIR}/AssetManifest.json "[\n  ${body}\n]\n")
