#!/bin/bash
# The document routes as whole processes beside their peers, in one hyperfine
# run, all over the same career (the fixture long_career; docroute/*.md and
# docroute/*.typ hold the same résumé and cover letter):
#   - a career log to a résumé and its cover letter as RTF (bm_docroute_rtf,
#     linked against the model alone) and as PDF (bm_docroute);
#   - pandoc, both Markdown documents to RTF (one pandoc per document, as pandoc
#     writes one file a run, under one sh);
#   - Typst, both documents to PDF in one Node process (the npm package of
#     typst/package.json; `npm ci --prefix bench/typst` installs it), and
#     `node -e 0`, Node's own start, so the Typst figure reads both ways.
# Then each program's peak memory (GNU time). A second build folder (another
# branch's) adds its PDF route to the same run, for a before and after.
#   bench/docroute.sh <Release build folder> [<Release build folder to compare>]
set -eu
build=${1:?usage: docroute.sh <build folder> [<build folder to compare>]}
baseline=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/typst"
commands=("$build/bench/bm_docroute_rtf rtf long_career $out/rtf"
          "$build/bench/bm_docroute pdf long_career $out/pdf"
          ${baseline:+"$baseline/bench/bm_docroute pdf long_career $out/pdf-baseline"}
          "sh -c 'pandoc -s $here/docroute/resume.md -o $out/resume.rtf && pandoc -s $here/docroute/cover.md -o $out/cover.rtf'")
if command -v node >/dev/null && [ -d "$here/typst/node_modules/@myriaddreamin/typst-ts-node-compiler" ]; then
    commands+=("node $here/typst/compile.js $out/typst $here/docroute/resume.typ $here/docroute/cover.typ"
               "node -e 0")
else
    echo "Typst's npm package is not installed (npm ci --prefix $here/typst): the PDF route has no peer here"
fi
echo "1-minute load: $(cut -d' ' -f1 /proc/loadavg)"
hyperfine -N --warmup 3 --runs ${RUNS:-30} "${commands[@]}"
echo "1-minute load: $(cut -d' ' -f1 /proc/loadavg)"
for command in "${commands[@]}"; do
    eval "/usr/bin/time -f '%M kB peak  %C' $command" >/dev/null
done
