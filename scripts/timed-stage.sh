#!/bin/sh
# timed-stage.sh TIMES NAME COMMAND...: runs one stage of make test, prints its wall time when it ends
# and adds it to the file TIMES; exits with the command's status. timed-stage.sh TIMES prints every
# stage in the file and their sum.
times=$1
shift
if [ $# -eq 0 ]; then
    echo "== make test, wall time per stage:"
    awk -F '\t' '{ printf "  %-16s %5d s%s\n", $1, $2, $3; sum += $2 } END { printf "  %-16s %5d s\n", "total", sum }' "$times"
    exit 0
fi
name=$1
shift
began=$(date +%s)
status=0
"$@" || status=$?
took=$(($(date +%s) - began))
outcome=
[ $status -eq 0 ] || outcome="  (failed with status $status)"
printf '%s\t%d\t%s\n' "$name" "$took" "$outcome" >>"$times"
echo "== make test: $name took $took s$outcome"
exit $status
