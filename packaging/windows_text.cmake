# Writes a text file for Windows: CR LF line ends, and with BOM=ON the UTF-8
# byte-order mark by which Notepad knows the encoding.
#   cmake -DIN=... -DOUT=... [-DBOM=ON] -P windows_text.cmake
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
if(BOM)
  string(ASCII 239 187 191 bom)
  set(text "${bom}${text}")
endif()
file(WRITE "${OUT}" "${text}")
