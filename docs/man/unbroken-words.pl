#!/usr/bin/perl -p
# scdoc's roff made to break no word: no hyphenation at all (.nh after .TH, which would turn it
# back on; the pt_BR pages would otherwise be hyphenated by English rules), and \% before each
# option and each path with a hyphen, so that groff breaks no line after one of their hyphens
# (--final-/screen, scripts/sweep-on-/slurm).
if (/^\.TH /) {
  $_ .= ".nh\n";
} elsif (!/^\./) {
  s{(?<!\S)([(\["]*(?:\\f[BIR])?(?:-\S|\S*/)\S*)}{ my $word = $1; $word =~ /-/ ? "\\%$word" : $word }ge;
}
