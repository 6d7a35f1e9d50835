#!/usr/bin/perl
# Fails when an #include line of src/ breaks the layers the README's Layout section states: a
# file may include its own folder and anything on a lower layer; a screen library includes no
# other screen library (any screen may open an editor library); nothing includes a layer above
# its own (no screen includes the shell); and a core/ folder, which has no widgets, includes no
# widget header. Each offending line is named with its file and line number.
use strict;
use warnings;
use File::Basename qw(dirname);
use File::Find;

chdir(dirname(__FILE__) . "/..") or die "check-layers: $!\n";

# Every folder of src/ with its layer, lowest first. A subfolder not listed belongs to the
# nearest listed folder above it (store/records to store).
my @layers = (
    [base => qw(platform)],
    [base => qw(util)],
    [base => qw(files/core exchange/core)],
    [base => qw(store)],
    [core => qw(items/core places/core dashboard/core media/core reports/core app/core)],
    [ui => qw(ui/common)],
    [ui => qw(ui/cells)],
    [editor => qw(items/editor places/editors people/editors lists/editors dashboard/views
                  media/editors)],
    [ui => qw(ui/lists)],
    [screen => qw(items places people/screens lists/screens media dashboard reports files
                  exchange companion)],
    [shell => qw(app)],
);
my (%kind, %level);
for my $level (0 .. $#layers) {
    my ($kind, @folders) = @{ $layers[$level] };
    @kind{@folders} = ($kind) x @folders;
    @level{@folders} = ($level) x @folders;
}

# The class headers of Qt's widget modules, which a core/ folder may not include.
my %widgetHeader;
for my $dir (glob("/usr/include/*/qt6/Qt*Widgets /usr/include/qt6/Qt*Widgets"),
             glob("/usr/include/*/qt6/QtCharts /usr/include/qt6/QtCharts")) {
    opendir(my $dh, $dir) or next;
    $widgetHeader{ $dir =~ s{.*/}{}r } = 1;
    $widgetHeader{$_} = 1 for grep { /^Q[A-Z]\w*$/ } readdir($dh);
}
die "check-layers: no QtWidgets headers found below /usr/include\n"
    unless $widgetHeader{QtWidgets};

# The listed folder a folder of src/ belongs to, or undef.
sub folderOf {
    my ($dir) = @_;
    while (1) {
        return $dir if exists $kind{$dir};
        return undef unless $dir =~ s{/[^/]+$}{};
    }
}

# The file below src/ that a quoted include names: beside the including file first, then
# below src/; undef for a generated file (moc output and the like).
sub resolve {
    my ($dir, $name) = @_;
    for my $candidate (($dir eq "" ? () : "$dir/$name"), $name) {
        my $path = $candidate;
        1 while $path =~ s{(^|/)(?!\.\./)[^/]+/\.\./}{$1};
        return $path if $path !~ m{^\.\./} && -f "src/$path";
    }
    return undef;
}

my @sources;
find({ no_chdir => 1, wanted => sub { push @sources, $_ if /\.(?:h|cpp)$/ && -f } }, "src");
my $failures = 0;
sub fail {
    my ($where, $why, $line) = @_;
    print STDERR "$where: $why: $line\n";
    $failures++;
}

for my $source (sort @sources) {
    my $dir = dirname($source) =~ s{^src/?}{}r;
    my $from = folderOf($dir);
    unless (defined $from) {
        fail("$source:1", "folder not in the layer map of scripts/check-layers.pl", $dir);
        next;
    }
    open(my $fh, "<", $source) or die "check-layers: $source: $!\n";
    while (my $line = <$fh>) {
        chomp $line;
        next unless $line =~ /^\s*#\s*include\s*([<"])([^>"]+)[>"]/;
        my ($quote, $name) = ($1, $2);
        my $where = "$source:$.";
        if ($quote eq "<") {
            my @parts = split m{/}, $name;
            fail($where, "widget header in the widget-free $from", $line)
                if $kind{$from} eq "core" && ($widgetHeader{ $parts[0] } || $widgetHeader{ $parts[-1] });
            next;
        }
        my $target = resolve($dir, $name);
        next unless defined $target;
        my $to = folderOf(dirname($target) =~ s{^\.$}{}r);
        next if !defined $to || $to eq $from;
        if ($kind{$from} eq "screen" && $kind{$to} eq "screen") {
            fail($where, "screen library $from includes the screen library $to", $line);
        } elsif ($level{$to} > $level{$from}) {
            fail($where, "$kind{$from} $from includes $to, a layer above it ($kind{$to})", $line);
        }
    }
    close($fh);
}
if ($failures) {
    print STDERR "check-layers: $failures include line(s) break the layers\n";
    exit 1;
}
