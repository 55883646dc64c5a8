# Prints the names of the failed tests whose output shows only LeakSanitizer's
# own tracer crashing at exit; prints "other" for any other failure.
function flush() {
  if (name != "") {
    if (tracer && !failed) print name; else print "other";
  }
  name = ""; tracer = 0; failed = 0
}
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
  flush()
  if ($0 ~ /\*\*\*|Failed|Timeout|Exception|Not Run/ && $0 !~ /Passed/) {
    name = $4; if (name ~ /^#/) name = $5
  }
  next
}
/^[0-9]+% tests passed/ { flush(); exit }
name != "" && /Tracer caught signal/ { tracer = 1 }
name != "" && /(FAIL!|ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error:)/ { failed = 1 }
END { flush() }
