#!/usr/bin/env bash
# Gives the program menu's file TavoKEB32MENU.dat in a program folder a
# button for every program of the suite installed there (an executable file
# of its name) that no button names yet, on the first free button (no file
# and no title); the user's own buttons stay as they are. Without a menu
# file one is written. Run after every installation, so that each program
# shows up in the menu as it lands.
#
# Each program gets its button once: the programs the rule has placed, or
# found on a button, are listed in TavoKEB32MENU.placed beside the menu
# file (one lower-case name a line), and a listed program whose button the
# user has removed is not given one again.
#
#   bash menu/menu_buttons.sh PROGRAM_FOLDER
#
# The file: two lines per button (file, title), 32 buttons, Shift-JIS text
# with CR LF. Lines are kept byte for byte; only free buttons are filled,
# with the program's bare lower-case file name and no title (the menu takes
# the title from its caption file). A file that needs no change is left
# untouched; a changed one replaces the old in one rename.
set -euo pipefail
export LC_ALL=C

folder=${1:?program folder}
file="$folder/TavoKEB32MENU.dat"
placedFile="$folder/TavoKEB32MENU.placed"
buttons=32
# The suite's programs in the order of the suite (the menu itself is not one
# of its buttons).
programs=(KEB32horoZK KEB32horo KEB32timeasp KEB32aisyou KEB32sangen KEB32sichu KEB32syuku KEB32sibi)

lines=()
if [ -e "$file" ]; then
  mapfile -t lines < "$file"
  for i in "${!lines[@]}"; do lines[i]=${lines[i]%$'\r'}; done
fi
while [ "${#lines[@]}" -lt $((2 * buttons)) ]; do lines+=(""); done

# The program a button's file names: the name part of a path (either
# separator), lower case, without ".exe".
named() {
  local name=${1##*/}
  name=${name##*\\}
  name=${name,,}
  printf '%s' "${name%.exe}"
}

placed=()
if [ -e "$placedFile" ]; then
  mapfile -t placed < "$placedFile"
  for i in "${!placed[@]}"; do placed[i]=${placed[i]%$'\r'}; done
fi
wasPlaced() {
  local p
  for p in "${placed[@]}"; do [ "$p" = "$1" ] && return 0; done
  return 1
}

changed=0
placedChanged=0
[ -e "$file" ] || changed=1
for program in "${programs[@]}"; do
  [ -f "$folder/$program" ] && [ -x "$folder/$program" ] || continue
  wanted=${program,,}
  present=0
  for ((b = 0; b < buttons; b++)); do
    if [ "$(named "${lines[2 * b]}")" = "$wanted" ]; then present=1; break; fi
  done
  if [ "$present" = 0 ] && ! wasPlaced "$wanted"; then
    for ((b = 0; b < buttons; b++)); do
      if [ -z "${lines[2 * b]}" ] && [ -z "${lines[2 * b + 1]}" ]; then
        lines[2 * b]=$wanted
        changed=1
        present=1
        break
      fi
    done
  fi
  if [ "$present" = 1 ] && ! wasPlaced "$wanted"; then
    placed+=("$wanted")
    placedChanged=1
  fi
done

# Replaces a file of the folder in one rename by the lines given, each
# ended by the line end given.
replace() {
  local target=$1 ending=$2 temporary line
  shift 2
  temporary=$(mktemp "$folder/.${target##*/}.XXXXXX")
  trap 'rm -f "$temporary"' EXIT
  for line in "$@"; do printf "%s$ending" "$line"; done > "$temporary"
  chmod 644 "$temporary"
  mv -f "$temporary" "$target"
  trap - EXIT
}

[ "$changed" = 1 ] && replace "$file" '\r\n' "${lines[@]}"
[ "$placedChanged" = 1 ] && replace "$placedFile" '\n' "${placed[@]}"
exit 0
