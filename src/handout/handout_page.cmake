# The handout page (src/handout/page/) compiled into the core library: the page's style sheet and
# script are put into its HTML at configure time, and its Content-Security-Policy names their
# SHA-256 digests, so that the browser runs that script and nothing else. Sets
# HANDOUT_PAGE_SOURCE, the generated source file.

set(CORV_HANDOUT_PAGE_DIR ${CMAKE_CURRENT_LIST_DIR}/page)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CORV_HANDOUT_PAGE_DIR}/handout.html ${CORV_HANDOUT_PAGE_DIR}/handout.css
  ${CORV_HANDOUT_PAGE_DIR}/handout.js)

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

file(READ ${CORV_HANDOUT_PAGE_DIR}/handout.html CORV_HANDOUT_PAGE)
file(READ ${CORV_HANDOUT_PAGE_DIR}/handout.css CORV_HANDOUT_CSS)
file(READ ${CORV_HANDOUT_PAGE_DIR}/handout.js CORV_HANDOUT_JS)
string(SHA256 CORV_HANDOUT_CSS_HEX "${CORV_HANDOUT_CSS}")
string(SHA256 CORV_HANDOUT_JS_HEX "${CORV_HANDOUT_JS}")
corv_hex_to_base64(${CORV_HANDOUT_CSS_HEX} CORV_HANDOUT_CSS_HASH)
corv_hex_to_base64(${CORV_HANDOUT_JS_HEX} CORV_HANDOUT_JS_HASH)
string(REPLACE "{{style-hash}}" "${CORV_HANDOUT_CSS_HASH}" CORV_HANDOUT_PAGE "${CORV_HANDOUT_PAGE}")
string(REPLACE "{{script-hash}}" "${CORV_HANDOUT_JS_HASH}" CORV_HANDOUT_PAGE "${CORV_HANDOUT_PAGE}")
string(REPLACE "{{style}}" "${CORV_HANDOUT_CSS}" CORV_HANDOUT_PAGE "${CORV_HANDOUT_PAGE}")
string(REPLACE "{{script}}" "${CORV_HANDOUT_JS}" CORV_HANDOUT_PAGE "${CORV_HANDOUT_PAGE}")

set(HANDOUT_PAGE_SOURCE ${CMAKE_BINARY_DIR}/generated/handout_page.cpp)
configure_file(${CMAKE_CURRENT_LIST_DIR}/handout_page.cpp.in ${HANDOUT_PAGE_SOURCE} @ONLY)
