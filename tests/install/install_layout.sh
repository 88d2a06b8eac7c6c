# Shared by the install tests: the files under a folder as the layout table writes them.
# list_files DIR: one line a file, "MODE PATH" or "link PATH -> TARGET", sorted by path.
list_files() {
  (cd "$1" && find . -mindepth 1 ! -type d -printf '%y %m %P %l\n') |
    awk '$1 == "l" { print "link", $3, "->", $4; next } { print $2, $3 }' | sort -k2
}

# expected_files TABLE PACKAGES: the table's lines of those packages (a list with commas), as
# list_files writes them.
expected_files() {
  grep -v '^#' "$1" | awk -v packages="$2" '
    BEGIN { split(packages, listed, ","); for (i in listed) wanted[listed[i]] = 1 }
    $1 in wanted' | cut -d' ' -f2- | sort -k2
}
