#!/bin/bash
# The document routes as whole processes beside their peers, in one hyperfine
# run: a career log to a résumé and its cover letter as RTF and as PDF
# (bm_docroute_rtf, linked against the model alone, and bm_docroute), pandoc's
# one Markdown résumé to RTF and, when installed, Typst's to PDF (Debian 12
# has no Typst package). Then each program's peak memory (GNU time).
#   bench/docroute.sh <Release build folder>
set -eu
build=${1:?usage: docroute.sh <build folder>}
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
md=$here/docroute/resume.md
commands=("$build/bench/bm_docroute_rtf rtf long_career $out/rtf"
          "$build/bench/bm_docroute pdf long_career $out/pdf"
          "pandoc -s $md -o $out/pandoc.rtf")
if command -v typst >/dev/null; then
    pandoc -s "$md" -t typst -o "$out/resume.typ"
    commands+=("typst compile $out/resume.typ $out/typst.pdf")
else
    echo "typst is not installed: the PDF route has no peer here"
fi
hyperfine -N --warmup 3 --runs ${RUNS:-30} "${commands[@]}"
for command in "${commands[@]}"; do
    /usr/bin/time -f "%M kB peak  $command" $command >/dev/null
done
