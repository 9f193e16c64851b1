#!/bin/sh
# manpages_test.sh PAGE PROGRAM: the manual page renders without a warning of man or groff at
# 80 columns, and names every option and value that PROGRAM --help names.
set -eu
page=$1 program=$2
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "man --warnings -l $page:" >&2
    echo "$warnings" >&2
    exit 1
fi
# man hyphenates at the line ends; without hyphenation and justification each word is whole.
text=$(MANWIDTH=200 MAN_KEEP_FORMATTING= man -l "$page" 2>/dev/null | col -b)
options=$("$program" --help | grep -oE '^  (-[a-z], )?--?[a-z0-9-]+( [A-Z][][A-Z:=_,.-]*)?' |
    sed -e 's/^  //' -e 's/^-[a-z], //')
[ -n "$options" ] || { echo "no options read from $program --help" >&2; exit 1; }
missing=$(printf '%s\n' "$options" | while IFS= read -r option; do
    printf '%s\n' "$text" | grep -qF -- "$option" || echo "$option"
done)
if [ -n "$missing" ]; then
    echo "$page does not name these of $program --help:" >&2
    echo "$missing" >&2
    exit 1
fi
