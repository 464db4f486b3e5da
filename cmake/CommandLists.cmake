# The command lists of shared/types/<Area>Commands.h: each file ends with
#   using <Area>Commands = RPC::CommandList<Namespace::Name, ...>;
# naming every command the file declares (LS_COMMAND / LS_COMMAND0, and the
# commands of LS_TAG_COMMANDS, LS_ENDPOINT_FILTER_COMMANDS,
# LS_SESSION_RESULT_COMMANDS, LS_RESULT_COMMANDS, LS_RECEIVER_COMMANDS,
# LS_MULTICAST_COMMANDS, LS_ECHO_COMMANDS and LS_SETTING_COMMANDS; a list may
# name those of the macros with LS_TAG_LIST, LS_ENDPOINT_FILTER_LIST,
# LS_SESSION_RESULT_LIST, LS_RECEIVER_LIST, LS_ECHO_LIST and LS_SETTING_LIST), so that
# tools can go over all commands. Configuring stops while a list and its file
# disagree, and writes <build>/generated/types/AllCommands.h, which includes
# every such file and gathers its list in Morvanta::Communication::AllCommandLists.

# The arguments of one use `call` of the macro MACRO, as a list without
# blanks, into OUT; configuring stops unless there are `count` of them.
function(ls_macro_arguments macro call count header out)
  string(REGEX REPLACE "${macro}\\(([^)]*)\\)" "\\1" arguments "${call}")
  string(REGEX REPLACE "[ \t\r\n]" "" arguments "${arguments}")
  string(REPLACE "," ";" arguments "${arguments}")
  list(LENGTH arguments found)
  if(NOT found EQUAL count)
    message(FATAL_ERROR "${header}: ${macro} takes ${count} arguments, not ${found}: ${call}")
  endif()
  set(${out} "${arguments}" PARENT_SCOPE)
endfunction()

# The commands of the rows of the settings table TABLE (types/SettingTable.h),
# defined by "#define TABLE(X, C)" in one of `headers`: each row's getter
# (none for a setting kept locally, whose getter is NoGetter) and setter.
function(ls_setting_table_commands table headers out)
  foreach(header ${headers})
    file(READ ${header} text)
    string(FIND "${text}" "#define ${table}(X, C)" at)
    if(NOT at EQUAL -1)
      string(SUBSTRING "${text}" ${at} -1 text)
      string(REGEX MATCH "^([^\n]*\\\n)*[^\n]*" block "${text}")
      string(REGEX MATCHALL "X\\(C, *[A-Za-z0-9_]+, *[A-Za-z0-9_]+, *[A-Za-z0-9_]+, *[A-Za-z0-9_]+, *[^,]+, *[A-Za-z0-9_]+, *[A-Za-z0-9_]+, *[A-Za-z0-9_]+,"
             rows "${block}")
      if(NOT rows)
        message(FATAL_ERROR "${header}: ${table} has no rows X(C, Name, Methods, Get, Set, Type, Wire, Check, Rule, ...)")
      endif()
      set(commands "")
      foreach(row ${rows})
        string(REGEX REPLACE "X\\(C, *([A-Za-z0-9_]+), *[A-Za-z0-9_]+, *([A-Za-z0-9_]+), *([A-Za-z0-9_]+), *[^,]+, *[A-Za-z0-9_]+, *[A-Za-z0-9_]+, *([A-Za-z0-9_]+),"
               "\\1;\\2;\\3;\\4" fields "${row}")
        list(GET fields 0 name)
        list(GET fields 1 get)
        list(GET fields 2 set)
        list(GET fields 3 rule)
        if(rule STREQUAL "KeptLocally")
          if(NOT get STREQUAL "NoGetter")
            message(FATAL_ERROR "${header}: ${table}: ${name} is kept locally, so its getter is NoGetter, not ${get}")
          endif()
        elseif(rule MATCHES "^(Held|AskedOnce|AskedEveryTime|AskedUntilSet|AskedWhileZero)$")
          list(APPEND commands ${get})
        else()
          message(FATAL_ERROR "${header}: ${table}: ${name} has no such rule: ${rule}")
        endif()
        list(APPEND commands ${set})
      endforeach()
      set(${out} ${commands} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no shared/types header defines the settings table ${table} (#define ${table}(X, C))")
endfunction()

function(ls_command_lists)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/shared/types/*Commands.h)
  list(SORT headers)
  # An edit of a list or of a declaration runs the check again.
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})

  file(GLOB settingHeaders CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/shared/types/*Settings.h)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${settingHeaders})

  # The sets of commands whose names are fixed: a namespace declares one with
  # LS_<set>_COMMANDS() and a list names it with LS_<set>_LIST(Namespace).
  # The tag settings' nine (types/TagCommandSet.h), an endpoint receiver's
  # eight (types/EndpointFilterCommandSet.h) and a session information's six
  # result commands (types/SessionResultCommandSet.h).
  set(fixedSets TAG ENDPOINT_FILTER SESSION_RESULT)
  set(TAG_commands SetTagFormat SetTagMetrics SetTagPosition SetDefaultTagFormat SetDefaultTagMetrics
                   SetDefaultTagPosition GetTagFormat GetTagMetrics GetTagPosition)
  set(ENDPOINT_FILTER_commands SetFilterSourceAddress GetFilterSourceAddress SetFilterSourceUdpPort
                               GetFilterSourceUdpPort SetFilterDestinationUdpPort GetFilterDestinationUdpPort
                               SetDuration GetDuration)
  set(SESSION_RESULT_commands GetCumulativeSnapshot GetCombinedSnapshotHistory GetIntervalDuration SetIntervalDuration
                              GetBufferLength SetIntervalBufferLength)
  # Besides the two IP-layer settings.
  set(echoCommands CreateSession DestroySession SetDestinationIP SetDataSize SetEchoLoopInterval SetEchoLoopCount
                   SendEchoRequest StartEchoLoop StopEchoLoop ClearStats GetStats GetCumulativeSnapshot)
  # Besides the create command.
  set(receiverCommands Destroy SetFilter ClearCounters GetCounters GetHistoryCounters GetIntervalDuration
                       SetIntervalDuration GetIntervalBufferLength SetIntervalBufferLength)

  set(includes "")
  set(lists "")
  foreach(header ${headers})
    get_filename_component(stem ${header} NAME_WE)
    file(READ ${header} text)

    string(REGEX MATCHALL "LS_COMMAND0?\\([A-Za-z0-9_]+," declarations "${text}")
    set(declared "")
    foreach(declaration ${declarations})
      string(REGEX REPLACE "LS_COMMAND0?\\(([A-Za-z0-9_]+)," "\\1" name "${declaration}")
      list(APPEND declared ${name})
    endforeach()
    # A fixed set's commands, once per namespace that declares them.
    foreach(fixedSet ${fixedSets})
      string(REGEX MATCHALL "LS_${fixedSet}_COMMANDS\\(\\)" uses "${text}")
      foreach(use ${uses})
        list(APPEND declared ${${fixedSet}_commands})
      endforeach()
    endforeach()
    # The six result commands (types/ResultCommandTable.h): the counters
    # command and the two sample-count commands are named by the macro's
    # first, fourth and fifth arguments.
    string(REGEX MATCHALL "LS_RESULT_COMMANDS\\([^)]*\\)" resultSets "${text}")
    foreach(resultSet ${resultSets})
      ls_macro_arguments(LS_RESULT_COMMANDS "${resultSet}" 5 "${header}" arguments)
      list(GET arguments 0 counters)
      list(GET arguments 3 getLength)
      list(GET arguments 4 setLength)
      list(APPEND declared ${counters} GetHistoryCounters GetIntervalDuration SetIntervalDuration ${getLength}
                           ${setLength})
    endforeach()

    # The ten commands of a filtered receiver (types/ReceiverCommandSet.h):
    # the create command is named by the macro's first argument.
    string(REGEX MATCHALL "LS_RECEIVER_COMMANDS\\([^)]*\\)" receiverSets "${text}")
    foreach(receiverSet ${receiverSets})
      string(REGEX REPLACE "LS_RECEIVER_COMMANDS\\(([^,)]*),.*" "\\1" create "${receiverSet}")
      string(STRIP "${create}" create)
      list(APPEND declared ${create} ${receiverCommands})
    endforeach()

    # A multicast family's commands (types/MulticastFamily.h): the fixed ones
    # and the six named by the macro's third to eighth arguments.
    string(REGEX MATCHALL "LS_MULTICAST_COMMANDS\\([^)]*\\)" familySets "${text}")
    foreach(familySet ${familySets})
      ls_macro_arguments(LS_MULTICAST_COMMANDS "${familySet}" 8 "${header}" arguments)
      list(SUBLIST arguments 2 6 named)
      list(APPEND declared Create CreateSession Destroy DestroySession CreateIPMulticastListenSchedule SetFilterMode
                           SetSourceList Create GetCumulativeSnapshot Destroy GetCumulativeSnapshot Destroy ${named})
    endforeach()

    # An echo area's commands (types/EchoCommandSet.h): the fixed ones and
    # the two IP-layer settings named by the macro's arguments.
    string(REGEX MATCHALL "LS_ECHO_COMMANDS\\([^)]*\\)" echoSets "${text}")
    foreach(echoSet ${echoSets})
      ls_macro_arguments(LS_ECHO_COMMANDS "${echoSet}" 2 "${header}" arguments)
      list(APPEND declared ${echoCommands} ${arguments})
    endforeach()

    # The getters and setters of settings tables (types/SettingTable.h).
    string(REGEX MATCHALL "LS_SETTING_COMMANDS\\([^)]*\\)" settingSets "${text}")
    foreach(settingSet ${settingSets})
      string(REGEX REPLACE "LS_SETTING_COMMANDS\\([^,]*, *([A-Za-z0-9_]+)\\)" "\\1" table "${settingSet}")
      ls_setting_table_commands(${table} "${header};${settingHeaders}" rowCommands)
      list(APPEND declared ${rowCommands})
    endforeach()

    string(REGEX MATCH "using ${stem} =[^;]*CommandList<([^;>]*)>;" found "${text}")
    if(NOT found)
      message(FATAL_ERROR "${header}: no list of its commands (using ${stem} = RPC::CommandList<...>;)")
    endif()
    set(entries "${CMAKE_MATCH_1}")
    set(listed "")
    string(REGEX MATCHALL "LS_SETTING_LIST\\([^)]*\\)" settingLists "${entries}")
    foreach(settingList ${settingLists})
      string(REGEX REPLACE "LS_SETTING_LIST\\([^,]*, *([A-Za-z0-9_]+)\\)" "\\1" table "${settingList}")
      ls_setting_table_commands(${table} "${header};${settingHeaders}" rowCommands)
      list(APPEND listed ${rowCommands})
      string(REPLACE "${settingList}" "" entries "${entries}")
    endforeach()
    foreach(fixedSet ${fixedSets})
      string(REGEX MATCHALL "LS_${fixedSet}_LIST\\([^)]*\\)" uses "${entries}")
      foreach(use ${uses})
        list(APPEND listed ${${fixedSet}_commands})
        string(REPLACE "${use}" "" entries "${entries}")
      endforeach()
    endforeach()
    string(REGEX MATCHALL "LS_ECHO_LIST\\([^)]*\\)" echoLists "${entries}")
    foreach(echoList ${echoLists})
      ls_macro_arguments(LS_ECHO_LIST "${echoList}" 3 "${header}" arguments)
      list(SUBLIST arguments 1 2 named)
      list(APPEND listed ${echoCommands} ${named})
      string(REPLACE "${echoList}" "" entries "${entries}")
    endforeach()
    string(REGEX MATCHALL "LS_RECEIVER_LIST\\([^)]*\\)" receiverLists "${entries}")
    foreach(receiverList ${receiverLists})
      string(REGEX REPLACE "LS_RECEIVER_LIST\\([^,]*,([^)]*)\\)" "\\1" create "${receiverList}")
      string(STRIP "${create}" create)
      list(APPEND listed ${create} ${receiverCommands})
      string(REPLACE "${receiverList}" "" entries "${entries}")
    endforeach()
    string(REGEX REPLACE "[ \t\r\n]" "" entries "${entries}")
    string(REPLACE "," ";" entries "${entries}")
    list(REMOVE_ITEM entries "")
    foreach(entry ${entries})
      string(REGEX REPLACE ".*::" "" name "${entry}")
      list(APPEND listed ${name})
    endforeach()

    list(SORT declared)
    list(SORT listed)
    if(NOT declared STREQUAL listed)
      set(missing ${declared})
      list(REMOVE_ITEM missing ${listed})
      set(extra ${listed})
      list(REMOVE_ITEM extra ${declared})
      message(FATAL_ERROR "${header}: ${stem} does not list exactly the commands of the file"
                          " (not listed: ${missing}; listed but not declared here: ${extra})")
    endif()

    string(APPEND includes "#include \"types/${stem}.h\"\n")
    if(lists)
      string(APPEND lists ",\n                                   ")
    endif()
    string(APPEND lists "${stem}")
  endforeach()

  set(generated ${PROJECT_BINARY_DIR}/generated/types/AllCommands.h)
  file(WRITE ${generated}.new
    "#pragma once\n"
    "// Generated by cmake/CommandLists.cmake: every command list of shared/types.\n\n"
    "#include <tuple>\n\n"
    "${includes}\n"
    "namespace Morvanta {\n"
    "namespace Communication {\n\n"
    "using AllCommandLists = std::tuple<${lists}>;\n\n"
    "}  // namespace Communication\n"
    "}  // namespace Morvanta\n")
  configure_file(${generated}.new ${generated} COPYONLY)
  set(LS_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated PARENT_SCOPE)
endfunction()
