#!/usr/bin/perl
# Reads a master file with Biblio::Isis and prints, per record, "mfn TAB tag TAB
# hex(value)" for every occurrence, or "mfn TAB deleted".
use strict;
use warnings;
use Biblio::Isis;

my $isis = Biblio::Isis->new(isisdb => $ARGV[0]) or die "cannot open $ARGV[0]\n";
print "count\t", $isis->count, "\n";
for my $mfn (1 .. $isis->count) {
    my $rec = $isis->fetch($mfn);
    if (!$rec) {
        print "$mfn\tdeleted\n";
        next;
    }
    for my $tag (sort { $a <=> $b } keys %$rec) {
        print "$mfn\t$tag\t", unpack("H*", $_), "\n" for @{ $rec->{$tag} };
    }
}
