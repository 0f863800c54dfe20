# Japanese has no spaces between words, and groff breaks lines only at spaces: a break point
# (\:) after every kana, kanji and full-width sign of the text, but none before a closing sign
# or after an opening one, so that no line starts with "、" or ends with "（"; a text line
# ending in Japanese joins the next without a space (\c); lines are set flush left, since
# widened spaces mean nothing between Japanese words. Requests (lines starting with a dot)
# are left as they are. Run as: perl -CSD -p breaks.pl PAGE
if (/^\.TH /) { $_ .= ".ad l\n"; next; }
next if /^[.']/;
s/([\x{3001}-\x{303F}\x{3041}-\x{30FF}\x{4E00}-\x{9FFF}\x{FF01}-\x{FF5E}])/$1\\:/g;
s/\\:(?=[\x{3001}\x{3002}\x{300D}\x{300F}\x{3011}\x{30FC}\x{FF09}\x{FF0C}\x{FF0E}\x{FF1A}\x{FF1B}\x{FF01}\x{FF1F}\x{FF3D}\x{301C}])//g;
s/([\x{300C}\x{300E}\x{3010}\x{FF08}\x{FF3B}])\\:/$1/g;
s/\\:$/\\c/;
