# Reads a GEDCOM file with the GEDCOM 5.5 grammar of libgedcom-perl: prints its INDI and FAM
# counts, and the grammar check prints each complaint as "file:line: text".
use strict; use warnings; use Gedcom;
my $file = shift;
my $ged = Gedcom->new(gedcom_file => $file, read_only => 1);
my @i = $ged->individuals; my @f = $ged->families;
print "INDI ", scalar(@i), "\nFAM ", scalar(@f), "\n";
$ged->validate;
