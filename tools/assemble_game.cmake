# Assembles the game folder: GAME_DIR/Data from the hand-written files in
# DATA_SOURCE, the pictures and sounds made by MAKE_ASSETS and the M+ fonts
# from FONT_DIR; GAME_DIR/Save is made empty when it does not exist (a save
# file already there is the player's and is kept).
#
# Fails loudly when a file the game names, or a file named by one of the
# lists, is missing afterwards: a typo in a list would otherwise only show
# as a blank picture or a silent sound.
cmake_minimum_required(VERSION 3.25)

foreach(variable GAME_DIR DATA_SOURCE MAKE_ASSETS FONT_DIR REQUIRED_FILES)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "assemble_game: ${variable} is not set")
    endif()
endforeach()

set(proportional_font ${FONT_DIR}/Mplus1-Medium.otf)
set(monospace_font ${FONT_DIR}/Mplus1Code-Medium.otf)
foreach(font ${proportional_font} ${monospace_font})
    if(NOT EXISTS ${font})
        message(FATAL_ERROR "assemble_game: ${font} is missing; install the Debian package fonts-mplus")
    endif()
endforeach()

set(data_dir ${GAME_DIR}/Data)
file(REMOVE_RECURSE ${data_dir})
file(MAKE_DIRECTORY ${data_dir})

# The hand-written lists and scripts, byte for byte (their CR LF line ends included).
file(GLOB hand_written RELATIVE ${DATA_SOURCE} ${DATA_SOURCE}/*)
list(REMOVE_ITEM hand_written README.md)
foreach(entry ${hand_written})
    file(COPY ${DATA_SOURCE}/${entry} DESTINATION ${data_dir})
endforeach()

# Sanitizer builds run the generator too; what the libraries under it keep
# until exit is no concern of the game folder.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(
    COMMAND ${MAKE_ASSETS} ${data_dir} ${proportional_font}
    RESULT_VARIABLE generator_result)
if(NOT generator_result EQUAL 0)
    message(FATAL_ERROR "assemble_game: make_assets failed (${generator_result})")
endif()

file(MAKE_DIRECTORY ${data_dir}/Resource)
file(COPY_FILE ${proportional_font} ${data_dir}/Resource/mplus-1p-medium.ttf)
file(COPY_FILE ${monospace_font} ${data_dir}/Resource/mplus-1m-medium.ttf)

file(MAKE_DIRECTORY ${GAME_DIR}/Save)

# ---- Checks -----------------------------------------------------------------

set(missing "")
set(malformed "")

function(require path)
    if(NOT EXISTS ${GAME_DIR}/${path})
        set(missing "${missing}\n  ${path}" PARENT_SCOPE)
    endif()
endfunction()

# Reads a list file the way the game does (lines end at CR LF; empty lines
# and lines starting with "//" are skipped) and gives its records.
function(read_list path out_records)
    set(records "")
    if(EXISTS ${GAME_DIR}/${path})
        file(STRINGS ${GAME_DIR}/${path} lines)
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "\r$" "" line "${line}")
            if(line STREQUAL "" OR line MATCHES "^//")
                continue()
            endif()
            list(APPEND records "${line}")
        endforeach()
    endif()
    set(${out_records} "${records}" PARENT_SCOPE)
endfunction()

# Requires, for every record of a comma-separated list, the file named in one
# field (with a prefix); a record with another field count is an error too.
function(require_named list_path field_count field_index prefix)
    require(${list_path})
    read_list(${list_path} records)
    foreach(record IN LISTS records)
        string(REPLACE "," ";" fields "${record}")
        list(LENGTH fields count)
        if(NOT count EQUAL field_count)
            set(malformed "${malformed}\n  ${list_path}: ${record}")
            continue()
        endif()
        list(GET fields ${field_index} named)
        if(NOT EXISTS ${GAME_DIR}/${prefix}${named})
            set(missing "${missing}\n  ${prefix}${named} (named in ${list_path})")
        endif()
    endforeach()
    set(missing "${missing}" PARENT_SCOPE)
    set(malformed "${malformed}" PARENT_SCOPE)
endfunction()

file(STRINGS ${REQUIRED_FILES} required_lines ENCODING UTF-8)
foreach(path IN LISTS required_lines)
    if(path STREQUAL "" OR path MATCHES "^#")
        continue()
    endif()
    require(${path})
endforeach()

require_named(Data/BGM/BGMList.txt 2 1 Data/BGM/)
require_named(Data/Sound/SoundFileList.txt 2 1 Data/Sound/)
require_named(Data/FaceGraphic/FaceGraphicList.txt 2 1 "")
require_named(Data/Animation/AnimationList.txt 5 2 "")
require_named(Data/SystemFiles/TrafficLight/AnimationList.txt 5 2 "")
require_named(Data/Object/ObjectList.csv 14 4 "")

require(Data/Event/EventFileList.txt)
read_list(Data/Event/EventFileList.txt event_files)
foreach(event_file IN LISTS event_files)
    require(${event_file})
endforeach()

if(NOT missing STREQUAL "" OR NOT malformed STREQUAL "")
    message(FATAL_ERROR "assemble_game: the game folder is incomplete."
        "\nMissing:${missing}\nLines with a wrong field count:${malformed}")
endif()
