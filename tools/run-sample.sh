#!/usr/bin/env bash
# Runs the engine on the sample artifact shipped in samples/, from a scratch directory whose
# fixtures/ holds it (the engine reads files only below ./fixtures).
set -euo pipefail
engine=$(realpath "$1")
samples=$(realpath "$(dirname "$0")/../samples")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/fixtures"
cp -r "$samples"/. "$work/fixtures/"
cd "$work"

"$engine" inspect --bytecode fixtures/sample.dxb
