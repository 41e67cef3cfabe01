# The handout page (src/handout/page/) compiled into the core library: the page's style sheet and
# script are put into its HTML at configure time, and its Content-Security-Policy names their
# SHA-256 digests, so that the browser runs that script and nothing else. Sets
# HANDOUT_PAGE_SOURCE, the generated source file.

set(CORV_HANDOUT_PAGE_DIR ${CMAKE_CURRENT_LIST_DIR}/page)
# The script's parts, in the order they run; they share one function scope.
set(CORV_HANDOUT_SCRIPT_PARTS sector spatial_grid star_sprites view labels drawing frames finding card
  input search controls)
set(CORV_HANDOUT_PAGE_FILES ${CORV_HANDOUT_PAGE_DIR}/handout.html ${CORV_HANDOUT_PAGE_DIR}/handout.css
  ${CORV_HANDOUT_PAGE_DIR}/route.css ${CORV_HANDOUT_PAGE_DIR}/factions.css)
foreach(part ${CORV_HANDOUT_SCRIPT_PARTS} route factions)
  list(APPEND CORV_HANDOUT_PAGE_FILES ${CORV_HANDOUT_PAGE_DIR}/script/${part}.js)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CORV_HANDOUT_PAGE_FILES})

# The base64 text of the bytes that `hex` spells, as a CSP hash source wants a digest.
function(corv_hex_to_base64 hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(result "")
  set(at 0)
  while(at LESS length)
    math(EXPR left "${length} - ${at}")
    if(left GREATER 6)
      set(left 6)
    endif()
    string(SUBSTRING "${hex}" ${at} ${left} chunk)
    math(EXPR group "0x${chunk} << (4 * (6 - ${left}))")
    math(EXPR chars "${left} / 2 + 1")
    foreach(shift 18 12 6 0)
      if(chars GREATER 0)
        math(EXPR index "(${group} >> ${shift}) & 63")
        string(SUBSTRING "${alphabet}" ${index} 1 char)
        string(APPEND result "${char}")
      else()
        string(APPEND result "=")
      endif()
      math(EXPR chars "${chars} - 1")
    endforeach()
    math(EXPR at "${at} + 6")
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The page of the style sheets `css` (file names in page/) and the script `parts` (names in
# page/script/, in the order they run), with its digests, into `out`.
function(corv_handout_page out css parts)
  file(READ ${CORV_HANDOUT_PAGE_DIR}/handout.html page)
  set(style "")
  foreach(sheet ${css})
    file(READ ${CORV_HANDOUT_PAGE_DIR}/${sheet} text)
    string(APPEND style "${text}")
  endforeach()
  set(script "'use strict';\n(function () {\n")
  foreach(part ${parts})
    file(READ ${CORV_HANDOUT_PAGE_DIR}/script/${part}.js text)
    string(APPEND script "${text}\n")
  endforeach()
  string(APPEND script "}());\n")
  string(SHA256 style_hex "${style}")
  string(SHA256 script_hex "${script}")
  corv_hex_to_base64(${style_hex} style_hash)
  corv_hex_to_base64(${script_hex} script_hash)
  string(REPLACE "{{style-hash}}" "${style_hash}" page "${page}")
  string(REPLACE "{{script-hash}}" "${script_hash}" page "${page}")
  string(REPLACE "{{style}}" "${style}" page "${page}")
  string(REPLACE "{{script}}" "${script}" page "${page}")
  set(${out} "${page}" PARENT_SCOPE)
endfunction()

corv_handout_page(CORV_HANDOUT_PAGE "handout.css" "${CORV_HANDOUT_SCRIPT_PARTS}")
# A handout with a route: the same page with the route's part before the controls, which start
# the drawing, and its styles.
set(CORV_HANDOUT_ROUTE_PARTS ${CORV_HANDOUT_SCRIPT_PARTS})
list(FIND CORV_HANDOUT_ROUTE_PARTS controls controls_at)
list(INSERT CORV_HANDOUT_ROUTE_PARTS ${controls_at} route)
corv_handout_page(CORV_HANDOUT_ROUTE_PAGE "handout.css;route.css" "${CORV_HANDOUT_ROUTE_PARTS}")
# A handout with factions the players know: their part before the controls too, which wire its
# layer switch with the others.
foreach(route_part "" route)
  set(parts ${CORV_HANDOUT_SCRIPT_PARTS})
  list(FIND parts controls controls_at)
  list(INSERT parts ${controls_at} ${route_part} factions)
  if(route_part)
    corv_handout_page(CORV_HANDOUT_ROUTE_FACTIONS_PAGE "handout.css;route.css;factions.css"
      "${parts}")
  else()
    corv_handout_page(CORV_HANDOUT_FACTIONS_PAGE "handout.css;factions.css" "${parts}")
  endif()
endforeach()

set(HANDOUT_PAGE_SOURCE ${CMAKE_BINARY_DIR}/generated/handout_page.cpp)
configure_file(${CMAKE_CURRENT_LIST_DIR}/handout_page.cpp.in ${HANDOUT_PAGE_SOURCE} @ONLY)
