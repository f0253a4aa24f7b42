#!/usr/bin/env bash
# Checks that the first page of the documentation site links both guides,
# every topic of the API reference and every example, and that each example
# has its page.
#   check_site.sh HTML_DIR EXAMPLES_DIR
set -euo pipefail
html=$1 examples=$2
index=$html/index.html
[ -f "$index" ] || { echo "no first page: $index"; exit 1; }
links=$(grep -o 'href="[^"#]*' "$index" | sed 's/^href="//' | sort -u)

pages=(programmers_guide.html designers_guide.html)
for topic in "$html"/group__*.html; do pages+=("$(basename "$topic")"); done
for example in "$examples"/*.c "$examples"/*.cpp "$examples"/*.py; do
  [ -e "$example" ] || continue
  name=$(basename "$example")
  pages+=("${name//./_8}-example.html")
done
missing=0
for page in "${pages[@]}"; do
  [ -f "$html/$page" ] || { echo "no page: $page"; missing=1; }
  grep -qx "$page" <<<"$links" || { echo "the first page does not link $page"; missing=1; }
done
[ "$missing" = 0 ] || exit 1
echo "the first page links ${#pages[@]} pages"
