# For compilers without a CP1251 execution charset: every target's C++
# sources are compiled from copies whose non-ASCII literals are written as
# CP1251 byte escapes, so that texts and letter tables are what the program
# holds. Literals in headers stay UTF-8 (message texts only, so far).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(kestrune_cp1251_target target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  if(NOT sources)
    return()
  endif()
  set(result)
  set(converted)
  foreach(source ${sources})
    get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${dir})
    # Only our own sources: generated ones (in the build folder) stay as they are.
    string(FIND "${absolute}" "${CMAKE_SOURCE_DIR}/" in_tree)
    string(FIND "${absolute}" "${CMAKE_BINARY_DIR}/" in_build)
    if(NOT absolute MATCHES "\\.cpp$" OR NOT in_tree EQUAL 0 OR in_build EQUAL 0)
      list(APPEND result ${source})
      continue()
    endif()
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${absolute})
    set(copy ${CMAKE_BINARY_DIR}/cp1251/${relative})
    add_custom_command(OUTPUT ${copy}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/Cp1251Literals.py ${absolute} ${copy}
      DEPENDS ${absolute} ${CMAKE_SOURCE_DIR}/cmake/Cp1251Literals.py)
    list(APPEND result ${copy})
    list(APPEND converted ${copy})
  endforeach()
  if(NOT converted)
    return()
  endif()
  # The copies are made at the top and compiled in the target's own directory,
  # whose headers they find as the originals did.
  add_custom_target(${target}_cp1251 DEPENDS ${converted})
  set_source_files_properties(${converted} DIRECTORY ${dir} PROPERTIES GENERATED TRUE)
  set_property(TARGET ${target} PROPERTY SOURCES ${result})
  add_dependencies(${target} ${target}_cp1251)
  target_include_directories(${target} PRIVATE ${dir})
endfunction()

# Every library and program below the folder, whatever folders exist.
function(kestrune_cp1251_copies folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      kestrune_cp1251_target(${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(sub ${folders})
    kestrune_cp1251_copies(${sub})
  endforeach()
endfunction()
