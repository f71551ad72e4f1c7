#!/bin/sh
# Stands in for Wine in the tests of zorvi play: writes down where and how it was started.
{
  echo "folder=$(pwd)"
  echo "program=$1"
  echo "overrides=$WINEDLLOVERRIDES"
  [ -f "$1" ] && echo "the program exists"
} >"$ZORVI_FAKE_WINE_LOG"
exit 3
