<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>AnyHand</name>
    <message>
        <source>Five cards needed, %1 given</source>
        <extracomment>A hand typed with too few or too many cards; %1 how many were typed.</extracomment>
        <translation>5枚のカードが必要です（%1枚）</translation>
    </message>
    <message>
        <source>Unknown card: %1 (a rank A, 2-10 or T, J, Q, K and a suit S, H, C, D)</source>
        <extracomment>%1 the word typed that is no card.</extracomment>
        <translation>不明なカード: %1（数字 A、2-10 または T、J、Q、K とスート S、H、C、D）</translation>
    </message>
    <message>
        <source>The same card twice: %1</source>
        <translation>同じカードが2枚: %1</translation>
    </message>
    <message>
        <source>Chart line %1: %2</source>
        <extracomment>%1 the line&apos;s number, %2 its words.</extracomment>
        <translation>表の%1行目: %2</translation>
    </message>
    <message>
        <source>No single card changes this: your hold is never the best one card away</source>
        <translation>カード1枚を替えても変わりません：1枚違いの手で、あなたの残し方が最善になるものはありません</translation>
    </message>
    <message>
        <source>%1 in place of %2</source>
        <extracomment>%1 the card that would stand in the deal, %2 the card it replaces.</extracomment>
        <translation>%2の代わりに%1</translation>
    </message>
    <message>
        <source>Your hold would be the best with %1</source>
        <translation>%1なら、あなたの残し方が最善でした</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>, and %1 more</source>
        <extracomment>After the three changes named: how many more there are.</extracomment>
        <translation>、ほか%1通り</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>No sessions kept yet.</source>
        <translation>まだ記録された回はありません。</translation>
    </message>
    <message>
        <source>Last session: %1 points given away per 100 units bet, %2 % of hands played the best way</source>
        <extracomment>%1 points given away per 100 units bet, %2 the share of hands played the best way.</extracomment>
        <translation>直近の回：100ベットあたり%1点の損、最善でプレイした手は%2 %</translation>
    </message>
    <message>
        <source>Last %1 sessions: %2 points given away per 100 units bet, %3 % of hands played the best way</source>
        <translation>直近%1回：100ベットあたり%2点の損、最善でプレイした手は%3 %</translation>
    </message>
    <message>
        <source>; the session before: %1, %2 %</source>
        <translation>；その前の回：%1点、%2 %</translation>
    </message>
    <message>
        <source>; the %1 before: %2, %3 %</source>
        <translation>；その前の%1回：%2点、%3 %</translation>
    </message>
    <message>
        <source>Once the Advisor has followed hands at the table, this says what the machine returns played as you play; best play returns %1 %.</source>
        <extracomment>%1 best play&apos;s return in percent, two places.</extracomment>
        <translation>アドバイザーが卓の手を見届けると、あなたのプレイでこの台が返す率をここに示します。最善のプレイでは%1 %です。</translation>
    </message>
    <message>
        <source>Played as you play, this machine returns about %1 % (8 in 10 between %2 % and %3 %); best play returns %4 %. From the %5 of %6 chart lines you have met at the table; a line not met counts as played the best way.</source>
        <extracomment>%1 the return played as the player plays, %2 and %3 its band (the 10th and 90th percentiles), %4 best play&apos;s return, all in percent; %5 of %6 chart lines met.</extracomment>
        <translation>あなたのプレイでは、この台は約%1 %を返します（10回に8回は%2 %から%3 %の間）。最善のプレイでは%4 %です。卓で出会った戦略表の%6行のうち%5行から求め、出会っていない行は最善でプレイしたものとします。</translation>
    </message>
    <message>
        <source>Mending line %1, %2, would add +%3 %.</source>
        <extracomment>%1 the chart line&apos;s number, %2 its words, %3 what mending it adds to the return in percent.</extracomment>
        <translation>%1行目「%2」を直すと+%3 %増えます。</translation>
    </message>
    <message>
        <source>Every line you have met was played the best way.</source>
        <translation>出会った行はすべて最善でプレイしています。</translation>
    </message>
</context>
<context>
    <name>KeptFile</name>
    <message>
        <source>not a plain file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>too large to be one of the game&apos;s</source>
        <translation>ゲームのファイルとしては大きすぎます</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>読み込めません</translation>
    </message>
    <message>
        <source>read-only</source>
        <translation>読み取り専用です</translation>
    </message>
    <message>
        <source>no space left on the disk</source>
        <translation>ディスクに空きがありません</translation>
    </message>
    <message>
        <source>the disk refused it</source>
        <translation>ディスクが書き込みを拒みました</translation>
    </message>
</context>
<context>
    <name>Practice</name>
    <message>
        <source>Right: line %1, %2</source>
        <translation>正解：%1行目、%2</translation>
    </message>
    <message>
        <source>Line %1 decides: %2. Yours gives away %3 per unit.</source>
        <translation>%1行目で決まります：%2。あなたの残し方は1ベットあたり%3の損です。</translation>
    </message>
</context>
<context>
    <name>TAdvisor</name>
    <message>
        <source>Advisor</source>
        <translation>アドバイザー</translation>
    </message>
    <message>
        <source>Holds</source>
        <translation>残し方</translation>
    </message>
    <message>
        <source>Strategy</source>
        <translation>戦略表</translation>
    </message>
    <message>
        <source>Mistakes</source>
        <translation>ミス</translation>
    </message>
    <message>
        <source>Warn before a draw that gives away more than</source>
        <translation>次より損な交換の前に確認する：</translation>
    </message>
    <message>
        <source>Most a hold may give away without a warning, per unit of bet</source>
        <translation>確認せずに交換してよい損の上限（1ベットあたり）</translation>
    </message>
    <message>
        <source>Waiting for the deal.</source>
        <translation>カードが配られるのを待っています。</translation>
    </message>
    <message>
        <source>Choose your hold, then draw.</source>
        <translation>残すカードを選んでから交換してください。</translation>
    </message>
    <message>
        <source>Dealt or drawn while the Advisor was closed: not followed.</source>
        <translation>アドバイザーを閉じている間に配られた手なので、計算していません。</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>交換する</translation>
    </message>
    <message>
        <source>Change hold</source>
        <translation>残し方を変える</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>今回の推移</translation>
    </message>
    <message>
        <source>Your hold</source>
        <translation>あなたの残し方</translation>
    </message>
    <message>
        <source>Best hold</source>
        <translation>最善の残し方</translation>
    </message>
    <message>
        <source>Practice</source>
        <translation>練習</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>上達</translation>
    </message>
    <message>
        <source>The warning and the window&apos;s place cannot be kept in %1 (%2): they last this run only.</source>
        <extracomment>%1 the file&apos;s name, %2 why it cannot be kept (&quot;read-only&quot;, &quot;no space left on the disk&quot; …)</extracomment>
        <translation>警告の設定とウィンドウの位置を %1 に保存できません（%2）。今回の分だけになります。</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Tronvale Help (F1)</source>
        <translation>Tronvale ヘルプ (F1)</translation>
    </message>
    <message>
        <source>Show the best hold only after the draw</source>
        <translation>最善の残し方は交換の後にだけ表示する</translation>
    </message>
    <message>
        <source>Practice deal: %1</source>
        <translation>練習の手: %1</translation>
    </message>
</context>
<context>
    <name>TCardPicker</name>
    <message>
        <source>Cards to pick</source>
        <translation>選ぶカード</translation>
    </message>
</context>
<context>
    <name>TDrawsList</name>
    <message>
        <source>Final hand</source>
        <translation>最終の役</translation>
    </message>
    <message>
        <source>Draws</source>
        <translation>交換</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>割合</translation>
    </message>
    <message>
        <source>Per unit</source>
        <translation>1ベットあたり</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>最善</translation>
    </message>
    <message>
        <source>Yours</source>
        <translation>あなた</translation>
    </message>
    <message>
        <source>Per unit</source>
        <comment>side by side</comment>
        <extracomment>The short title of a column of what a final hand adds per unit of bet, two holds side by side.</extracomment>
        <translation>価値</translation>
    </message>
</context>
<context>
    <name>TForecastPlot</name>
    <message>
        <source>A picture of the chances of each change of the score after the hands forecast, played the best way: the change across, its chance a point up, the band where eight sessions in ten end shaded darker.</source>
        <translation>予測した手数を最善でプレイしたあとの得点の増減ごとの確率の図：横が増減、縦が1点あたりの確率、10回に8回が収まる帯は濃く塗られています。</translation>
    </message>
    <message>
        <source>% a point</source>
        <translation>1点あたり%</translation>
    </message>
    <message>
        <source>Change of the score</source>
        <translation>得点の増減</translation>
    </message>
</context>
<context>
    <name>THelp</name>
    <message>
        <source>en</source>
        <extracomment>The folder of the help pages in this language: &quot;ja&quot; for Japanese.</extracomment>
        <translation>ja</translation>
    </message>
    <message>
        <source>Tronvale Help</source>
        <translation>Tronvale ヘルプ</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>戻る(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>進む(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>目次(&amp;C)</translation>
    </message>
</context>
<context>
    <name>THoldsPage</name>
    <message>
        <source>Holds</source>
        <translation>残し方</translation>
    </message>
    <message>
        <source>Best holds:</source>
        <translation>よい残し方の順：</translation>
    </message>
    <message>
        <source>Best holds</source>
        <translation>よい残し方の順</translation>
    </message>
    <message>
        <source>Your hold:</source>
        <translation>あなたの残し方：</translation>
    </message>
    <message>
        <source>This hand:</source>
        <translation>この手：</translation>
    </message>
    <message>
        <source>Session:</source>
        <translation>今回の成績：</translation>
    </message>
    <message>
        <source>Machine:</source>
        <translation>マシン：</translation>
    </message>
    <message>
        <source>Best play returns %1 % of the stake</source>
        <translation>最善のプレイで賭け金の%1 %が戻ります</translation>
    </message>
    <message>
        <source>Past hand: %1</source>
        <translation>過去の手：%1</translation>
    </message>
    <message>
        <source>Best holds of a past hand:</source>
        <translation>過去の手のよい残し方の順：</translation>
    </message>
    <message>
        <source>Best holds of a past hand</source>
        <translation>過去の手のよい残し方の順</translation>
    </message>
    <message>
        <source>Held:</source>
        <translation>残したカード：</translation>
    </message>
    <message>
        <source>Each hold as the cards it keeps, raised and framed, and its worth per unit of bet. The best hold has a gold mark; yours a dashed frame.</source>
        <translation>残し方ごとに、残すカードを浮かせて枠で囲み、1ベットあたりの価値を右に示します。最善の残し方には金色の印、あなたの残し方には破線の枠が付きます。</translation>
    </message>
    <message>
        <source>Draws of the selected hold:</source>
        <translation>選んだ残し方の交換結果：</translation>
    </message>
    <message>
        <source>Draws of the selected hold</source>
        <translation>選んだ残し方の交換結果</translation>
    </message>
    <message>
        <source>Any hand:</source>
        <translation>任意の手:</translation>
    </message>
    <message>
        <source>Any hand</source>
        <translation>任意の手</translation>
    </message>
    <message>
        <source>AS 10h qd 5C 5s</source>
        <translation>AS 10h qd 5C 5s</translation>
    </message>
    <message>
        <source>Five cards as tronvale-odds takes them: a rank (A, 2-10 or T, J, Q, K) and a suit (S, H, C, D)</source>
        <translation>tronvale-odds と同じ書き方の5枚: 数字（A、2-10 または T、J、Q、K）とスート（S、H、C、D）</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Pick cards</source>
        <translation>カードを選ぶ</translation>
    </message>
    <message>
        <source>Back to the deal</source>
        <translation>配られた手に戻る</translation>
    </message>
    <message>
        <source>Five cards, such as AS 10h qd 5C 5s; Enter shows them</source>
        <translation>AS 10h qd 5C 5s のような5枚。Enter で表示します</translation>
    </message>
    <message>
        <source>Shows the 52 cards: a click sets the next card of the hand</source>
        <translation>52枚のカードを表示します。クリックすると手の次のカードになります</translation>
    </message>
    <message>
        <source>Shown after the draw</source>
        <translation>交換の後に表示します</translation>
    </message>
    <message>
        <source>Chart line: shown after the draw</source>
        <translation>表の行：交換の後に表示します</translation>
    </message>
    <message>
        <source>Best holds of the hand asked:</source>
        <translation>尋ねた手のよい残し方の順：</translation>
    </message>
    <message>
        <source>Best holds of the hand asked</source>
        <translation>尋ねた手のよい残し方の順</translation>
    </message>
    <message>
        <source>Asked: %1</source>
        <translation>尋ねた手: %1</translation>
    </message>
    <message>
        <source>Every hold of the next deal comes here, best first.</source>
        <translation>次に配られた手の残し方すべてが、よいものから順にここに並びます。</translation>
    </message>
    <message>
        <source>The selected hold&apos;s draws come above, by final hand.</source>
        <translation>選んだ残し方の交換結果が、役ごとに上に出ます。</translation>
    </message>
</context>
<context>
    <name>TMistakesPage</name>
    <message>
        <source>Mistakes</source>
        <translation>ミス</translation>
    </message>
    <message>
        <source>Hands not played the best way, the last 200 of every run, newest first under the day the run started: each the deal with your hold, with the best hold, and the points given away (select one to see its holds):</source>
        <translation>最善でプレイしなかった手（全回を通じて最新200手、回ごとに開始日時の下、新しい順）：配られた手とあなたの残し方、最善の残し方、損した点数（選ぶと残し方の一覧を表示）：</translation>
    </message>
    <message>
        <source>This run&apos;s only</source>
        <translation>今回の分だけ</translation>
    </message>
    <message>
        <source>an unknown day</source>
        <translation>不明な日時</translation>
    </message>
    <message>
        <source>This run, started %1</source>
        <translation>今回（%1開始）</translation>
    </message>
    <message>
        <source>Run started %1</source>
        <translation>%1に開始した回</translation>
    </message>
    <message>
        <source>Yours, then the best; bet %1; line %2</source>
        <extracomment>Beside a mistake&apos;s two strips of cards: %1 the bet, %2 the chart line&apos;s number.</extracomment>
        <translation>あなたの残し方、次に最善；ベット%1；%2行目</translation>
    </message>
    <message>
        <source>No mistakes yet: each hand not played the best way while the Advisor follows it comes here, newest first.</source>
        <translation>まだミスはありません。アドバイザーが追っている間に最善でなかった手が、新しい順にここに並びます。</translation>
    </message>
</context>
<context>
    <name>TOneCardLine</name>
    <message>
        <source>Looking one card away…</source>
        <translation>1枚違いの手を調べています…</translation>
    </message>
</context>
<context>
    <name>TPracticeCards</name>
    <message>
        <source>Practice deal</source>
        <translation>練習の配り札</translation>
    </message>
    <message>
        <source>Card %1: %2%3</source>
        <translation>%1枚目：%2%3</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>、残す</translation>
    </message>
</context>
<context>
    <name>TPracticePage</name>
    <message>
        <source>Practice</source>
        <translation>練習</translation>
    </message>
    <message>
        <source>&amp;Focus:</source>
        <translation>練習する行(&amp;F)：</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>練習する行</translation>
    </message>
    <message>
        <source>Hold cards with a click or the keys 1 to 5, then Check (Enter).</source>
        <translation>クリックか1〜5のキーで残すカードを選び、「答え合わせ」（Enter）を押してください。</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>答え合わせ(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Next deal</source>
        <translation>次の配り札(&amp;N)</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>判定</translation>
    </message>
    <message>
        <source>Practice record</source>
        <translation>練習の記録</translation>
    </message>
    <message>
        <source>&amp;Reset record…</source>
        <translation>記録を消去(&amp;R)…</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>最善</translation>
    </message>
    <message>
        <source>Yours</source>
        <translation>あなた</translation>
    </message>
    <message>
        <source>All lines</source>
        <translation>すべての行</translation>
    </message>
    <message>
        <source>Only lines I get wrong</source>
        <translation>間違えた行だけ</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Tries</source>
        <translation>回数</translation>
    </message>
    <message>
        <source>Right %</source>
        <translation>正解率</translation>
    </message>
    <message>
        <source>Given away</source>
        <translation>損</translation>
    </message>
    <message>
        <source>Best: %1</source>
        <translation>最善：%1</translation>
    </message>
    <message>
        <source>Yours: %1</source>
        <translation>あなた：%1</translation>
    </message>
    <message>
        <source>Forget the practice record of every line?</source>
        <translation>すべての行の練習の記録を消去しますか？</translation>
    </message>
    <message>
        <source>Line %1 decides no deal on this machine: all lines instead.</source>
        <translation>%1行目で決まる配り札はこのマシンにはありません。すべての行で練習します。</translation>
    </message>
    <message>
        <source>The practice record in %1 could not be read: it starts again empty.</source>
        <translation>%1の練習の記録を読めませんでした。空の記録から始めます。</translation>
    </message>
    <message>
        <source>Draws of the best hold and of yours</source>
        <translation>最善の残し方とあなたの残し方の交換結果</translation>
    </message>
    <message>
        <source>The practice record cannot be kept in %1 (%2): it lasts this run only.</source>
        <extracomment>%1 the file&apos;s name, %2 why it cannot be kept (&quot;read-only&quot;, &quot;no space left on the disk&quot; …)</extracomment>
        <translation>練習の記録を %1 に保存できません（%2）。今回の分だけになります。</translation>
    </message>
    <message>
        <source>Open in &amp;Holds</source>
        <translation>「残し方」で開く(&amp;H)</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>正解</translation>
    </message>
    <message>
        <source>Not the best hold</source>
        <translation>最善ではない残し方</translation>
    </message>
</context>
<context>
    <name>TProgressPage</name>
    <message>
        <source>Progress</source>
        <translation>上達</translation>
    </message>
    <message>
        <source>Progress plot</source>
        <translation>上達のグラフ</translation>
    </message>
    <message>
        <source>Chart lines that cost you most, at the table and in practice:</source>
        <translation>損の大きい戦略表の行（テーブルと練習の合計）：</translation>
    </message>
    <message>
        <source>Chart lines that cost you most</source>
        <translation>損の大きい戦略表の行</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Met</source>
        <translation>出現</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>ミス</translation>
    </message>
    <message>
        <source>Given away</source>
        <translation>損</translation>
    </message>
    <message>
        <source>Met: hands at the table the line decided. Missed: of those not played the best way, and wrong answers in practice. Given away: points at the table at each bet, and per unit of bet in practice.</source>
        <translation>出現：テーブルでその行が決めた手の数。ミス：そのうち最善でプレイしなかった手と、練習での誤答の数。損：テーブルでは各ベットでの点数、練習では1ベットあたりの点数。</translation>
    </message>
    <message>
        <source>No run kept yet. Play with the Advisor open: each run in which it follows a hand is kept, and this page shows how the points you give away per 100 units bet and the share of hands you play the best way change from run to run.</source>
        <translation>まだ記録された回はありません。アドバイザーを開いてプレイすると、手を計算した回ごとに記録され、100ベットあたりの損と最善でプレイした手の割合が回ごとにどう変わるかをこのページに表示します。</translation>
    </message>
    <message>
        <source>The history in %1 could not be read: it is kept as %2, and a new one starts.</source>
        <translation>%1 の履歴を読めませんでした。%2 として残し、新しい履歴を始めます。</translation>
    </message>
    <message>
        <source>The history cannot be kept in %1 (%2): it lasts this run only.</source>
        <extracomment>%1 the file&apos;s name, %2 why it cannot be kept (&quot;read-only&quot;, &quot;no space left on the disk&quot; …)</extracomment>
        <translation>履歴を %1 に保存できません（%2）。今回の分だけになります。</translation>
    </message>
    <message>
        <source>Your play, projected</source>
        <translation>あなたのプレイの見込み</translation>
    </message>
    <message>
        <source>Working out what your play returns…</source>
        <translation>あなたのプレイが返す率を計算しています…</translation>
    </message>
    <message>
        <source>No chart line has cost you yet: each one you miss at the table or in practice comes here, the costliest first.</source>
        <translation>まだ損をした戦略表の行はありません。台か練習で間違えた行が、損の大きい順にここに並びます。</translation>
    </message>
</context>
<context>
    <name>TProgressPlot</name>
    <message>
        <source>A plot over the runs kept, oldest first: the points given away per 100 units bet (lower is better) and the share of hands played the best way.</source>
        <translation>記録された回のグラフ（古い順）：100ベットあたりの損（低いほどよい）と、最善でプレイした手の割合。</translation>
    </message>
    <message>
        <source>Given away per 100 units bet</source>
        <translation>100ベットあたりの損</translation>
    </message>
    <message>
        <source>Played the best way (right axis)</source>
        <translation>最善でプレイ（右の目盛り）</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>回</translation>
    </message>
</context>
<context>
    <name>TSessionPage</name>
    <message>
        <source>Session</source>
        <translation>今回の推移</translation>
    </message>
    <message>
        <source>Session plot</source>
        <translation>今回の推移のグラフ</translation>
    </message>
    <message>
        <source>No hand followed yet. Deal with the Advisor open: each hand judged adds to the plot of the score, of what your holds were worth on average, and of what the best holds were worth.</source>
        <translation>まだ計算した手がありません。アドバイザーを開いたまま配ると、判定された手ごとに、得点、あなたの残し方の平均的な価値、最善の残し方の価値がグラフに加わります。</translation>
    </message>
    <message>
        <source>What to expect</source>
        <translation>これからの見込み</translation>
    </message>
    <message>
        <source>&amp;Next hands:</source>
        <translation>これからの手数(&amp;N)：</translation>
    </message>
    <message>
        <source>Next hands</source>
        <translation>これからの手数</translation>
    </message>
    <message>
        <source>at &amp;bet:</source>
        <translation>ベット(&amp;B)：</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>ベット</translation>
    </message>
    <message>
        <source>Stop at a &amp;loss of</source>
        <translation>損でやめる(&amp;L)</translation>
    </message>
    <message>
        <source>Stop at a loss</source>
        <translation>損でやめる</translation>
    </message>
    <message>
        <source>Stop-loss, points</source>
        <translation>やめる損、点</translation>
    </message>
    <message>
        <source>or a &amp;gain of</source>
        <translation>得でやめる(&amp;G)</translation>
    </message>
    <message>
        <source>Stop at a gain</source>
        <translation>得でやめる</translation>
    </message>
    <message>
        <source>Goal, points</source>
        <translation>目標、点</translation>
    </message>
    <message>
        <source>What to expect, picture</source>
        <translation>これからの見込みの図</translation>
    </message>
</context>
<context>
    <name>TSessionPlot</name>
    <message>
        <source>Best holds&apos; average</source>
        <translation>最善の残し方の平均</translation>
    </message>
    <message>
        <source>Your holds&apos; average</source>
        <translation>あなたの残し方の平均</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>得点</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>点</translation>
    </message>
    <message>
        <source>Hand</source>
        <translation>手</translation>
    </message>
    <message>
        <source>A plot over the hands followed: the score as it went, the score had each draw brought exactly the average of your hold, and the same for the best holds, over a shaded band where four sessions in five played with your holds would stand. Hand numbers across, points up.</source>
        <translation>計算した手のグラフ：実際の得点の推移、各交換がちょうどあなたの残し方の平均どおりだった場合の得点、最善の残し方で同じようにした場合の得点。背景の帯は、同じ残し方で遊んだセッションの5回に4回が収まる範囲です。横軸は手の番号、縦軸は点数です。</translation>
    </message>
    <message>
        <source>Four sessions in five with your holds</source>
        <translation>同じ残し方で5回に4回収まる範囲</translation>
    </message>
</context>
<context>
    <name>TStrategyPage</name>
    <message>
        <source>Strategy</source>
        <translation>戦略表</translation>
    </message>
    <message>
        <source>Strategy chart</source>
        <translation>戦略表</translation>
    </message>
    <message>
        <source>Strategy chart: the first line that fits the deal decides. Each line beside a deal it decides, the cards it keeps raised.</source>
        <translation>戦略表：配り札に当てはまる最初の行で決まります。各行の横に、その行で決まる配り札の例を、残すカードを浮かせて示します。</translation>
    </message>
</context>
<context>
    <name>Trainer</name>
    <message>
        <source>hold %1</source>
        <translation>%1を残す</translation>
    </message>
    <message>
        <source>%1 per unit: %2</source>
        <extracomment>One row of the best holds: %1 what the hold returns per unit of bet, %2 the hold.</extracomment>
        <translation>1ベットあたり %1：%2</translation>
    </message>
    <message>
        <source>Holding %1</source>
        <translation>%1を残すと</translation>
    </message>
    <message>
        <source>Drawing five</source>
        <translation>5枚とも交換すると</translation>
    </message>
    <message>
        <source>The best hold is %1</source>
        <translation>最善は%1を残すことです</translation>
    </message>
    <message>
        <source>The best is to draw five</source>
        <translation>最善は5枚とも交換することです</translation>
    </message>
    <message>
        <source>%1 gives away %2 per unit (%3 points at bet %4). %5. Draw anyway?</source>
        <extracomment>%1 &quot;Holding ...&quot; or &quot;Drawing five&quot;, %5 &quot;The best hold is ...&quot; or &quot;The best is to draw five&quot;.</extracomment>
        <translation>%1、1ベットあたり%2の損になります（ベット%4では%3点）。%5。それでも交換しますか？</translation>
    </message>
    <message>
        <source>Played: %1 (%2 per unit); best %3. Cost at bet %4: %5 points</source>
        <extracomment>%1 the hold played (&quot;hold ...&quot; or &quot;draw five&quot;).</extracomment>
        <translation>プレイ：%1（1ベットあたり%2）、最善は%3。ベット%4での損：%5点</translation>
    </message>
    <message>
        <source>held %1</source>
        <translation>%1を残した</translation>
    </message>
    <message>
        <source>drew five</source>
        <translation>5枚とも交換した</translation>
    </message>
    <message>
        <source>best %1</source>
        <translation>最善は%1</translation>
    </message>
    <message>
        <source>best to draw five</source>
        <translation>最善は5枚とも交換</translation>
    </message>
    <message>
        <source>%1: %2; %3; gave away %4 points at bet %5</source>
        <extracomment>%1 the five cards dealt, %2 &quot;held ...&quot; or &quot;drew five&quot;, %3 &quot;best ...&quot; or &quot;best to draw five&quot;.</extracomment>
        <translation>%1：%2。%3。ベット%5で%4点の損</translation>
    </message>
    <message>
        <source>%1 hand seen, %2 played the best way, %3 points given away</source>
        <translation>%1手のうち%2手を最善でプレイ、損は計%3点</translation>
    </message>
    <message>
        <source>%1 hands seen, %2 played the best way, %3 points given away</source>
        <translation>%1手のうち%2手を最善でプレイ、損は計%3点</translation>
    </message>
    <message>
        <source>line %1, decides this deal: %2</source>
        <translation>%1行目、この手はこの行に従います：%2</translation>
    </message>
    <message>
        <source>This chart returns %1 % (best play %2 %)</source>
        <translation>この表どおりで還元率%1 %（最善のプレイで%2 %）</translation>
    </message>
    <message>
        <source>%1; equal to the row above</source>
        <extracomment>A row of the holds worth exactly what the row above it is worth; %1 the row&apos;s words.</extracomment>
        <translation>%1；上の行と同じ価値</translation>
    </message>
    <message>
        <source>%1 of %2 draws, %3, adds %4 per unit</source>
        <extracomment>One hold&apos;s side of a final hand: %1 the draws ending in it, %2 all its draws, %3 their share, %4 what they add per unit of bet.</extracomment>
        <translation>%2通り中%1通り、%3、1ベットあたり%4</translation>
    </message>
    <message>
        <source>none of %1 draws</source>
        <translation>%1通り中0通り</translation>
    </message>
    <message>
        <source>%1: best %2; yours %3</source>
        <extracomment>A final hand of two holds&apos; draws: %1 its name, %2 the best hold&apos;s side, %3 yours.</extracomment>
        <translation>%1：最善 %2；あなた %3</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>A share of the draws in percent, %1 with two places.</extracomment>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1: %2 of %3 draws, %4, adds %5 per unit</source>
        <extracomment>One final hand of a hold&apos;s draws: %1 its name, %2 the draws ending in it, %3 all draws, %4 their share, %5 what they add to the hold&apos;s worth per unit of bet.</extracomment>
        <translation>%1：%3通り中%2通り、%4、1ベットあたり%5</translation>
    </message>
    <message>
        <source>Exactly the hold&apos;s worth, %1 per unit, over all %2 draws</source>
        <translation>合計はちょうどこの残し方の価値：1ベットあたり%1（全%2通りの交換）</translation>
    </message>
    <message>
        <source>%1 % of sessions played with these holds end lower.</source>
        <extracomment>The luck of the session&apos;s score: %1 a whole percent of the sessions that, with every draw at random, would have ended with a lower score.</extracomment>
        <translation>同じ残し方で遊んだセッションの%1 %は、これより低い得点で終わります。</translation>
    </message>
    <message>
        <source>less than 0.01 %</source>
        <translation>0.01 %未満</translation>
    </message>
    <message>
        <source>&lt; 0.01 %</source>
        <translation>&lt; 0.01 %</translation>
    </message>
    <message>
        <source>Played the best way, %1 hands at bet %2 end %3 points on average; 8 in 10 such sessions end between %4 and %5; %6 % end below where they began.</source>
        <extracomment>%1 hands at bet %2, %3 the mean change of the score in whole points (&quot;+490&quot;), %4 and %5 its 10th and 90th percentiles, %6 the share in percent ending below the start.</extracomment>
        <translation>最善のプレイで、ベット%2で%1手を終えると平均%3点です。このような回の10回に8回は%4から%5の間で終わり、%6 %は始めより下で終わります。</translation>
    </message>
    <message>
        <source>Stopping at %1 points down or %2 up: %3 % lose the stake first, %4 % reach the goal first, %5 % neither.</source>
        <extracomment>%1 the stop-loss and %2 the goal in points; %3, %4 and %5 in percent, adding up to 100.</extracomment>
        <translation>%1点の損か%2点の得でやめると：%3 %は先に損の限度に達し、%4 %は先に目標に達し、%5 %はどちらにも達しません。</translation>
    </message>
    <message>
        <source>Stopping at %1 points down: %2 % lose the stake before the hands are played.</source>
        <extracomment>%1 the stop-loss in points, %2 in percent.</extracomment>
        <translation>%1点の損でやめると：%2 %は手数を終える前に損の限度に達します。</translation>
    </message>
</context>
<context>
    <name>Words</name>
    <message>
        <source>Spades</source>
        <translation>スペード</translation>
    </message>
    <message>
        <source>Hearts</source>
        <translation>ハート</translation>
    </message>
    <message>
        <source>Clubs</source>
        <translation>クラブ</translation>
    </message>
    <message>
        <source>Diamonds</source>
        <translation>ダイヤ</translation>
    </message>
    <message>
        <source>Ace</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Jack</source>
        <translation>J</translation>
    </message>
    <message>
        <source>Queen</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>King</source>
        <translation>K</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>A card: %1 its rank, %2 its suit.</extracomment>
        <translation>%2の%1</translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Between the cards of a list.</extracomment>
        <translation>、</translation>
    </message>
    <message>
        <source>draw five</source>
        <translation>5枚とも交換</translation>
    </message>
    <message>
        <source>Where a line fits two holds of the same ranks, keep the one whose cards, highest first, come first in the order spades, hearts, clubs, diamonds.</source>
        <translation>同じランクの残し方が二つ当てはまるときは、高いカードから順に比べて、スペード、ハート、クラブ、ダイヤの順で先に来るほうを残します。</translation>
    </message>
    <message>
        <source>One</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>2</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>3</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>4</translation>
    </message>
    <message>
        <source>Cards to a %1</source>
        <translation>%1になるカード</translation>
    </message>
    <message>
        <source>One to a %1</source>
        <translation>%1まであと4枚</translation>
    </message>
    <message>
        <source>Two to a %1</source>
        <translation>%1まであと3枚</translation>
    </message>
    <message>
        <source>Three to a %1</source>
        <translation>%1まであと2枚</translation>
    </message>
    <message>
        <source>Four to a %1</source>
        <translation>%1まであと1枚</translation>
    </message>
    <message>
        <source>, no high card</source>
        <translation>、ハイカードなし</translation>
    </message>
    <message>
        <source>, 1 high card</source>
        <translation>、ハイカード1枚</translation>
    </message>
    <message>
        <source>, %1 high cards</source>
        <translation>、ハイカード%1枚</translation>
    </message>
    <message>
        <source>, no penalty card</source>
        <translation>、ペナルティカードなし</translation>
    </message>
    <message>
        <source>, 1 penalty card</source>
        <translation>、ペナルティカード1枚</translation>
    </message>
    <message>
        <source>, 2 penalty cards</source>
        <translation>、ペナルティカード2枚</translation>
    </message>
    <message>
        <source>, 3 or more penalty cards</source>
        <translation>、ペナルティカード3枚以上</translation>
    </message>
    <message>
        <source>, open</source>
        <translation>、両面待ち</translation>
    </message>
    <message>
        <source>, inside</source>
        <translation>、中抜け</translation>
    </message>
    <message>
        <source>, 1 way</source>
        <translation>、できるストレート1通り</translation>
    </message>
    <message>
        <source>, %1 ways</source>
        <translation>、できるストレート%1通り</translation>
    </message>
    <message>
        <source>Draw five</source>
        <translation>5枚とも交換</translation>
    </message>
    <message>
        <source>High pair (%1)</source>
        <translation>ハイペア（%1）</translation>
    </message>
    <message>
        <source>Low pair</source>
        <translation>ローペア</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>ペア</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source> with the 10</source>
        <translation>（10を含む）</translation>
    </message>
    <message>
        <source> without the 10</source>
        <translation>（10を含まない）</translation>
    </message>
    <message>
        <source>One high card: %1</source>
        <translation>ハイカード1枚：%1</translation>
    </message>
    <message>
        <source>Unsuited %1</source>
        <translation>スーツ違いの%1</translation>
    </message>
    <message>
        <source>One high card</source>
        <translation>ハイカード1枚</translation>
    </message>
    <message>
        <source>%1 unsuited high cards</source>
        <translation>スーツ違いのハイカード%1枚</translation>
    </message>
    <message>
        <source>One card</source>
        <translation>1枚だけ残す</translation>
    </message>
    <message>
        <source>, 1 straight clear</source>
        <translation>、邪魔のないストレート1通り</translation>
    </message>
    <message>
        <source>, %1 straights clear</source>
        <translation>、邪魔のないストレート%1通り</translation>
    </message>
    <message>
        <source>, none of its suit thrown</source>
        <translation>、同じスーツを捨てない</translation>
    </message>
    <message>
        <source>, %1 of its suit thrown</source>
        <translation>、同じスーツを%1枚捨てる</translation>
    </message>
    <message>
        <source> or </source>
        <translation>、または</translation>
    </message>
    <message>
        <source>the most straights clear</source>
        <translation>邪魔のないストレートが最も多いもの</translation>
    </message>
    <message>
        <source>the most ways</source>
        <translation>できるストレートが最も多いもの</translation>
    </message>
    <message>
        <source>the fewest of its suit thrown</source>
        <translation>捨てる同じスーツが最も少ないもの</translation>
    </message>
    <message>
        <source>the fewest penalty cards</source>
        <translation>ペナルティカードが最も少ないもの</translation>
    </message>
    <message>
        <source> (if several: the highest)</source>
        <translation>（複数あれば一番高いもの）</translation>
    </message>
    <message>
        <source> (if several: the lowest)</source>
        <translation>（複数あれば一番低いもの）</translation>
    </message>
    <message>
        <source> (if several: %1, then %2, then the highest)</source>
        <translation>（複数あれば%1、次に%2、次に一番高いもの）</translation>
    </message>
    <message>
        <source> to a %1</source>
        <translation>%1になるカード</translation>
    </message>
</context>
<context>
    <name>trainer</name>
    <message>
        <source>After 1 hand: </source>
        <translation>1手のあと：</translation>
    </message>
    <message>
        <source>After %1 hands: </source>
        <translation>%1手のあと：</translation>
    </message>
    <message>
        <source>score %1; luck %2; your holds gave away %3 points; best play would have expected %4.</source>
        <translation>得点 %1、運 %2、あなたの残し方で損した点 %3、最善のプレイなら期待値 %4。</translation>
    </message>
</context>
</TS>
