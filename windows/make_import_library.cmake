# cmake -DDLL=... -DLIBRARY=... -DREADOBJ=... -DDLLTOOL=... -P make_import_library.cmake
# An import library for DLL with every name of its export table. Wine's own libmsvcp140.a holds only
# the C names; the STL's imports are C++ names.
execute_process(COMMAND ${READOBJ} --coff-exports ${DLL} OUTPUT_VARIABLE text RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READOBJ} cannot read ${DLL}")
endif()
string(REGEX MATCHALL "\n  Name: [^\n]+" names "${text}")
list(TRANSFORM names REPLACE "\n  Name: " "")
list(JOIN names "\n  " body)
get_filename_component(dll_name ${DLL} NAME)
file(WRITE ${LIBRARY}.def "LIBRARY ${dll_name}\nEXPORTS\n  ${body}\n")
execute_process(COMMAND ${DLLTOOL} -m i386:x86-64 -d ${LIBRARY}.def -l ${LIBRARY} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${DLLTOOL} failed for ${dll_name}")
endif()
