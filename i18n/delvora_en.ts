<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>DriveList</name>
    <message>
        <source>请选择U盘！</source>
        <translation>Please choose a USB drive!</translation>
    </message>
</context>
<context>
    <name>LifterControl</name>
    <message>
        <source>打开串口失败!</source>
        <translation>Cannot open the serial port!</translation>
    </message>
</context>
<context>
    <name>MainWindowFace</name>
    <message>
        <source>打开表格</source>
        <translation>Open list…</translation>
    </message>
    <message>
        <source>名单</source>
        <translation>Name list</translation>
    </message>
    <message>
        <source>网络更新</source>
        <translation>Send to plates</translation>
    </message>
    <message>
        <source>图片背景</source>
        <translation>Picture…</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>设置内容格式</source>
        <translation>Text format</translation>
    </message>
    <message>
        <source>检测在线桌牌</source>
        <translation>Find plates</translation>
    </message>
    <message>
        <source>在线桌牌</source>
        <translation>Online plates</translation>
    </message>
    <message>
        <source>U盘更新</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>单色背景</source>
        <translation>Color…</translation>
    </message>
    <message>
        <source>U盘</source>
        <translation>USB drive</translation>
    </message>
    <message>
        <source>U盘:</source>
        <translation>USB:</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Change…</translation>
    </message>
    <message>
        <source>水平对齐</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>水平对齐：</source>
        <translation>Horizontal:</translation>
    </message>
    <message>
        <source>垂直对齐</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>左：</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>右：</source>
        <translation>Right:</translation>
    </message>
    <message>
        <source>上：</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>下：</source>
        <translation>Bottom:</translation>
    </message>
    <message>
        <source>选择背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>垂直对齐：</source>
        <translation>Vertical:</translation>
    </message>
    <message>
        <source>字      体：</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>选择行序</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>选择行序：</source>
        <translation>Row:</translation>
    </message>
    <message>
        <source>进度</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>进度百分比</source>
        <translation>Progress in percent</translation>
    </message>
    <message>
        <source>预览区</source>
        <translation>Preview area</translation>
    </message>
    <message>
        <source>缩进</source>
        <translation>Indents</translation>
    </message>
    <message>
        <source>生成ID</source>
        <translation>ID file</translation>
    </message>
    <message>
        <source>修改ID</source>
        <translation>Set ID</translation>
    </message>
    <message>
        <source>升降器控制</source>
        <translation>Lifter</translation>
    </message>
    <message>
        <source>上升</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>下降</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>串口</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>修改IP</source>
        <translation>Set IP</translation>
    </message>
    <message>
        <source>生成IP</source>
        <translation>IP files</translation>
    </message>
    <message>
        <source>设置(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>分辨率(&amp;R)</source>
        <translation>&amp;Resolution</translation>
    </message>
    <message>
        <source>网络(&amp;N)</source>
        <translation>&amp;Network</translation>
    </message>
    <message>
        <source>恢复出厂设置(&amp;D)</source>
        <translation>Factory &amp;defaults</translation>
    </message>
    <message>
        <source>语言 / Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于 Delvora(&amp;A)</source>
        <translation>&amp;About Delvora</translation>
    </message>
    <message>
        <source>自动缩小</source>
        <translation>Shrink</translation>
    </message>
    <message>
        <source>所选行的文字过长时缩小字号</source>
        <translation>Draws the chosen row smaller when its text is too long</translation>
    </message>
    <message>
        <source>自动检测在线状态</source>
        <translation>Watch online plates</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新建会议(&amp;N)</source>
        <translation>&amp;New Meeting</translation>
    </message>
    <message>
        <source>打开会议(&amp;O)…</source>
        <translation>&amp;Open Meeting…</translation>
    </message>
    <message>
        <source>保存会议(&amp;S)</source>
        <translation>&amp;Save Meeting</translation>
    </message>
    <message>
        <source>会议另存为(&amp;A)…</source>
        <translation>Save Meeting &amp;As…</translation>
    </message>
    <message>
        <source>最近的会议(&amp;R)</source>
        <translation>&amp;Recent Meetings</translation>
    </message>
    <message>
        <source>座位图</source>
        <translation>Seats</translation>
    </message>
    <message>
        <source>座位图(&amp;L)…</source>
        <translation>Room p&amp;lan…</translation>
    </message>
    <message>
        <source>名单和桌牌的数量</source>
        <translation>Entries and plates by state</translation>
    </message>
    <message>
        <source>发送更改</source>
        <translation>Send changes</translation>
    </message>
    <message>
        <source>只更新待更新的桌牌（所选名单的桌牌；未选时全部）</source>
        <translation>Send only the plates that are out of date (of the selected entries; all when none is selected)</translation>
    </message>
    <message>
        <source>更新名单(&amp;U)…</source>
        <translation>Update &amp;List…</translation>
    </message>
    <message>
        <source>会前检查(&amp;K)…</source>
        <translation>Pre-meeting chec&amp;k…</translation>
    </message>
</context>
<context>
    <name>Prompt</name>
    <message>
        <source>提示</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>UiLanguage</name>
    <message>
        <source>界面语言将在下次启动时切换。</source>
        <translation>The interface language changes at the next start.</translation>
    </message>
</context>
<context>
    <name>clihelp</name>
    <message>
        <source>通用选项：
  --dir DIR         工作文件夹（Settings.ini、fontSetting.dat、settings.dat），默认为当前文件夹
  --lang zh|en      消息的语言，默认为 Settings.ini 中的界面语言
  --json            在标准输出上输出一个JSON文档
  --udp-port N      桌牌的UDP端口（默认8089）
  --picture-port N  桌牌取图片的TCP端口（默认8087）
退出码：0 全部完成；1 完成，但有桌牌失败；2 参数错误或无法读取输入，未发送任何内容；3 没有可用的网络。
</source>
        <translation>Common options:
  --dir DIR         working folder (Settings.ini, fontSetting.dat, settings.dat); default: the current folder
  --lang zh|en      language of the messages; default: the interface language in Settings.ini
  --json            print one JSON document on standard output
  --udp-port N      the plates&apos; UDP port (default 8089)
  --picture-port N  the TCP port plates fetch pictures from (default 8087)
Exit codes: 0 all done; 1 done, but some plates failed; 2 bad arguments or unreadable input, nothing sent; 3 no usable network.
</translation>
    </message>
    <message>
        <source>用法：delvora-cli discover [--range R] [--local ADDR] [--wait S]
像“检测在线桌牌”一样查找在线桌牌，输出每个桌牌的ID和地址。
  --range R     查找的范围：a.b.c.0/22、first-last 或地址，以逗号分隔；默认为 Settings.ini 的搜索范围，未设时为本机IP所在的/24
  --local ADDR  本机IP，默认取自 settings.dat
  --wait S      等待应答的秒数（默认3）
</source>
        <translation>Usage: delvora-cli discover [--range R] [--local ADDR] [--wait S]
Finds the plates online as Find plates does and prints the ID and address of each.
  --range R     where to look: a.b.c.0/22, first-last or addresses, separated by commas; default: the search ranges of Settings.ini, else the /24 of the local address
  --local ADDR  the local IP address; default: from settings.dat
  --wait S      seconds to wait for answers (default 3)
</translation>
    </message>
    <message>
        <source>用法：delvora-cli export FILE --to DIR
像“U盘更新”一样把每个条目的图片写入 DIR/PICTURE/&lt;ID&gt;.jpg。
</source>
        <translation>Usage: delvora-cli export FILE --to DIR
Writes each entry&apos;s picture to DIR/PICTURE/&lt;ID&gt;.jpg as Export does.
</translation>
    </message>
    <message>
        <source>用法：delvora-cli render FILE --to DIR [--png]
把每个条目的图片写成 DIR/&lt;ID&gt;.jpg（与网络更新发送的图片相同），或用 --png 写成 DIR/&lt;ID&gt;.png。
</source>
        <translation>Usage: delvora-cli render FILE --to DIR [--png]
Writes each entry&apos;s picture as DIR/&lt;ID&gt;.jpg (the picture Send to plates sends), or with --png as DIR/&lt;ID&gt;.png.
</translation>
    </message>
    <message>
        <source>用法：delvora-cli set-id --address A --id N
像“修改ID”一样把地址为A的桌牌的ID改为N（0-9999），并等待其应答。
</source>
        <translation>Usage: delvora-cli set-id --address A --id N
Gives the plate at address A the ID N (0-9999) as Set ID does, and waits for its answer.
</translation>
    </message>
    <message>
        <source>用法：delvora-cli set-address --address A --new A2 --mask M --gateway G
像“修改IP”一样给地址为A的桌牌新的IP、掩码和网关；桌牌重启后生效。
</source>
        <translation>Usage: delvora-cli set-address --address A --new A2 --mask M --gateway G
Gives the plate at address A a new IP address, mask and gateway as Set IP does; the plate takes them when restarted.
</translation>
    </message>
    <message>
        <source>用法：delvora-cli reset --address A[,A…] [--address A…]
像“恢复出厂设置”一样清空这些桌牌的ID、IP和显示内容。
</source>
        <translation>Usage: delvora-cli reset --address A[,A…] [--address A…]
Clears the ID, address and picture of these plates as Factory defaults does.
</translation>
    </message>
    <message>
        <source>用法：delvora-cli send FILE [--only ID,…] [--changed] [--parallel N] [--error-list]
FILE 是“打开表格”能读的名单或会议文件。先查找在线桌牌，再像“网络更新”一样把每个条目的图片发送到其桌牌，输出每个条目的结果。
  --only ID,…           只发送这些ID的条目
  --changed             像“发送更改”一样只发送桌牌尚未显示其当前图片的条目，跳过已是最新的桌牌（依据工作文件夹的 plates.json）
  --parallel N          同时更新的桌牌数（1-64），默认为 Settings.ini 的 [Network] parallel
  --error-list          同时写入 dispError.txt
  --range R, --local ADDR  查找桌牌的范围和本机IP，同 discover
  --wait S              查找时最多等待的秒数（默认3），名单中的桌牌都应答后即开始发送
  --connect-timeout MS  等待桌牌连接的毫秒数（默认2000）
  --stall-timeout MS    桌牌停止接收多少毫秒后算失败（默认10000）
按 Ctrl+C 停止：关闭连接，报告已完成的桌牌，退出码为1。
</source>
        <translation>Usage: delvora-cli send FILE [--only ID,…] [--changed] [--parallel N] [--error-list]
FILE is a name list in any format Open list… reads, or a meeting file. Finds the plates online, then sends each entry&apos;s plate its picture as Send to plates does, and prints each entry&apos;s result.
  --only ID,…           send only the entries with these IDs
  --changed             send only the entries whose plate does not show their current picture, as Send changes does; plates already up to date are skipped (as plates.json in the working folder records them)
  --parallel N          plates updated at once (1-64); default: [Network] parallel in Settings.ini
  --error-list          also write dispError.txt
  --range R, --local ADDR  where to look for plates and the local address, as for discover
  --wait S              the longest wait for plates, in seconds (default 3); sending starts once every plate of the list has answered
  --connect-timeout MS  milliseconds a plate has to connect (default 2000)
  --stall-timeout MS    milliseconds after which a plate that stopped taking its picture fails (default 10000)
Ctrl+C stops: the connections are closed, the plates done so far are reported, the exit code is 1.
</translation>
    </message>
    <message>
        <source>用法：delvora-cli merge MEETING REVISION [--apply] [--use-new-ids]
像“更新名单…”一样把新名单 REVISION（“打开表格”能读的文件）按名字和单位名称与会议 MEETING 的名单对照，输出新增、删除、修改和顺序变化。
  --apply        接受全部更改并写回会议文件
  --use-new-ids  保留的条目也使用新名单中的ID（默认保持原来的ID）
</source>
        <translation>Usage: delvora-cli merge MEETING REVISION [--apply] [--use-new-ids]
Like Update List…, matches the revised list REVISION (any file Open Table reads) to the list of the meeting MEETING by name and organisation, and prints what is added, removed, changed and reordered.
  --apply        accept every change and write the meeting back
  --use-new-ids  entries kept take the revision&apos;s IDs too (by default they keep theirs)
</translation>
    </message>
    <message>
        <source>用法：delvora-cli check FILE [--wait S] [--range R] [--local ADDR]
会前检查：FILE 是会议文件（或名单）。先查找在线桌牌，再分组列出没有座位的名单、没有名单的座位、离线或未找到的桌牌、待更新的桌牌（依据 plates.json）、重复的ID、文字超出和缺席仍占座位的条目。全部就绪时退出码为0，有任何一项时为1。
  --range R, --local ADDR  查找桌牌的范围和本机IP，同 discover
  --wait S      查找时最多等待的秒数（默认3），名单和座位的桌牌都应答后即结束
</source>
        <translation>Usage: delvora-cli check FILE [--wait S] [--range R] [--local ADDR]
Pre-meeting check: FILE is a meeting file (or a name list). Finds the plates online, then lists by group the entries without a seat, the seats without an entry, the plates offline or not found, the plates out of date (as plates.json records them), shared IDs, texts that do not fit and absent entries still seated. The exit code is 0 when all is ready, 1 when anything is listed.
  --range R, --local ADDR  where to look for plates and the local address, as for discover
  --wait S      the longest wait for plates, in seconds (default 3); the search ends once every plate of the list and the plan has answered
</translation>
    </message>
    <message>
        <source>用法：delvora-cli 命令 [选项]
命令：
  discover     查找在线桌牌
  send         把名单的图片发送到桌牌
  export       写入与“U盘更新”相同的 PICTURE 文件
  render       把每个条目的图片写成文件
  set-id       修改桌牌的ID
  set-address  修改桌牌的IP
  reset        恢复出厂设置
  merge        把新名单合并到会议中
  check        会前检查
“delvora-cli 命令 --help” 显示命令的用法。
</source>
        <translation>Usage: delvora-cli COMMAND [OPTIONS]
Commands:
  discover     find the plates online
  send         send the pictures of a name list to the plates
  export       write the same PICTURE files as Export
  render       write each entry&apos;s picture as a file
  set-id       change a plate&apos;s ID
  set-address  change a plate&apos;s IP address
  reset        restore factory settings
  merge        merge a revised list into a meeting
  check        pre-meeting check
&quot;delvora-cli COMMAND --help&quot; shows a command&apos;s usage.
</translation>
    </message>
</context>
<context>
    <name>clitexts</name>
    <message>
        <source>缺少命令，请用 --help 查看用法</source>
        <translation>No command given; see --help</translation>
    </message>
    <message>
        <source>未知命令：%1</source>
        <translation>Unknown command: %1</translation>
    </message>
    <message>
        <source>未知选项：%1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>选项 %1 缺少值</source>
        <translation>Option %1 needs a value</translation>
    </message>
    <message>
        <source>缺少选项 %1</source>
        <translation>Option %1 is missing</translation>
    </message>
    <message>
        <source>缺少名单或会议文件</source>
        <translation>No name list or meeting file given</translation>
    </message>
    <message>
        <source>多余的参数：%1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>找不到文件：%1</source>
        <translation>The file is gone: %1</translation>
    </message>
    <message>
        <source>无法读取名单 %1：%2</source>
        <translation>Cannot read the name list %1: %2</translation>
    </message>
    <message>
        <source>ID不正确：%1（ID范围为：0-9999）</source>
        <translation>Not a plate ID: %1 (IDs are 0-9999)</translation>
    </message>
    <message>
        <source>名单中没有ID为 %1 的条目</source>
        <translation>No entry of the list has the ID %1</translation>
    </message>
    <message>
        <source>%1 不是IPv4地址：%2</source>
        <translation>%1 is not an IPv4 address: %2</translation>
    </message>
    <message>
        <source>%1 的值不正确：%2</source>
        <translation>Invalid value for %1: %2</translation>
    </message>
    <message>
        <source>--lang 只能是 zh 或 en：%1</source>
        <translation>--lang must be zh or en: %1</translation>
    </message>
    <message>
        <source>无法使用文件夹：%1</source>
        <translation>Cannot use the folder: %1</translation>
    </message>
    <message>
        <source>无法写入文件夹：%1</source>
        <translation>Cannot write to the folder: %1</translation>
    </message>
    <message>
        <source>无法写入 dispError.txt</source>
        <translation>Cannot write dispError.txt</translation>
    </message>
    <message>
        <source>未设置本机IP：请在窗口的“设置→网络”中选择网卡，或用 --local 指定</source>
        <translation>No local IP address: choose an adapter under Settings → Network in the window, or give --local</translation>
    </message>
    <message>
        <source>无法使用UDP端口 %1</source>
        <translation>Cannot use UDP port %1</translation>
    </message>
    <message>
        <source>已更新</source>
        <translation>Updated</translation>
    </message>
    <message>
        <source>桌牌不在线</source>
        <translation>Plate not online</translation>
    </message>
    <message>
        <source>等待桌牌连接超时</source>
        <translation>The plate did not connect in time</translation>
    </message>
    <message>
        <source>桌牌停止接收图片</source>
        <translation>The plate stopped taking its picture</translation>
    </message>
    <message>
        <source>更新过程出现错误</source>
        <translation>The picture did not get through</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Not saved</translation>
    </message>
    <message>
        <source>修改IP指令已发送，请重启桌牌</source>
        <translation>Address change sent; restart the plate</translation>
    </message>
    <message>
        <source>恢复出厂设置指令已发送</source>
        <translation>Factory reset sent</translation>
    </message>
    <message>
        <source>找到 %1 个在线桌牌</source>
        <translation>Found %1 plates online</translation>
    </message>
    <message>
        <source>%1 / %2 个条目已更新</source>
        <translation>%1 / %2 entries updated</translation>
    </message>
    <message>
        <source>已中断，%1 个条目未发送</source>
        <translation>Interrupted, %1 entries not sent</translation>
    </message>
    <message>
        <source>%1 / %2 张图片已保存</source>
        <translation>%1 / %2 pictures saved</translation>
    </message>
    <message>
        <source>无法写入桌牌记录 %1</source>
        <translation>Cannot write the plate record %1</translation>
    </message>
    <message>
        <source>跳过 %1 个无需更新的条目</source>
        <translation>%1 entries skipped (nothing to send)</translation>
    </message>
    <message>
        <source>不是会议文件：%1</source>
        <translation>Not a meeting file: %1</translation>
    </message>
    <message>
        <source>无法写回会议：%1</source>
        <translation>Cannot write the meeting back: %1</translation>
    </message>
    <message>
        <source>新增 %1，删除 %2，修改 %3，顺序变化 %4</source>
        <translation>%1 added, %2 removed, %3 changed, %4 moved</translation>
    </message>
    <message>
        <source>会议未改动；用 --apply 写回</source>
        <translation>The meeting is unchanged; --apply writes it back</translation>
    </message>
    <message>
        <source>已写回会议 %1</source>
        <translation>Meeting %1 written</translation>
    </message>
</context>
<context>
    <name>delvora::AboutDialog</name>
    <message>
        <source>关于 Delvora</source>
        <translation>About Delvora</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>delvora::ChangeIpDialog</name>
    <message>
        <source>修改IP</source>
        <translation>Change plate address</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>掩码</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
</context>
<context>
    <name>delvora::FontPickDialog</name>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>颜色:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>delvora::IdRangeDialog</name>
    <message>
        <source>请输入ID范围</source>
        <translation>ID range</translation>
    </message>
    <message>
        <source>起始ID</source>
        <translation>First ID</translation>
    </message>
    <message>
        <source>结束ID</source>
        <translation>Last ID</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>请输入一个 %1 至 %2 之间的整数。</source>
        <translation>Enter a whole number from %1 to %2.</translation>
    </message>
</context>
<context>
    <name>delvora::IpAddressEdit</name>
    <message>
        <source>第%1段</source>
        <translation>Field %1</translation>
    </message>
</context>
<context>
    <name>delvora::LayoutEditor</name>
    <message>
        <source>第1行</source>
        <translation>Row 1</translation>
    </message>
    <message>
        <source>第2行</source>
        <translation>Row 2</translation>
    </message>
    <message>
        <source>第3行</source>
        <translation>Row 3</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>靠上</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>靠下</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>图像文件t(*.jpg;*.jpeg)|*.jpg;*.jpeg||</source>
        <translation>Pictures (*.jpg;*.jpeg)|*.jpg;*.jpeg||</translation>
    </message>
    <message>
        <source>水平对齐</source>
        <translation>Horizontal alignment</translation>
    </message>
    <message>
        <source>垂直对齐</source>
        <translation>Vertical alignment</translation>
    </message>
    <message>
        <source>缩进</source>
        <translation>Indents</translation>
    </message>
    <message>
        <source>修改字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>自动缩小</source>
        <translation>Shrink to fit</translation>
    </message>
    <message>
        <source>单色背景</source>
        <translation>Solid background</translation>
    </message>
    <message>
        <source>图片背景</source>
        <translation>Picture background</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>移动行</source>
        <translation>Move row</translation>
    </message>
</context>
<context>
    <name>delvora::MainWindow</name>
    <message>
        <source>关于 Delvora(&amp;A)...</source>
        <translation>&amp;About Delvora...</translation>
    </message>
</context>
<context>
    <name>delvora::MeetingCheckWindow</name>
    <message>
        <source>会前检查</source>
        <translation>Pre-meeting check</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>检查结果</source>
        <translation>Findings</translation>
    </message>
    <message>
        <source>双击转到</source>
        <translation>Double-click to go there</translation>
    </message>
</context>
<context>
    <name>delvora::MergeDialog</name>
    <message>
        <source>更新名单</source>
        <translation>Update List</translation>
    </message>
    <message>
        <source>新名单按名字和单位名称与当前名单对照。勾选要接受的更改：</source>
        <translation>The revised list is matched to the current one by name and organisation. Tick the changes to accept:</translation>
    </message>
    <message>
        <source>新名单没有条目：接受“删除”将删除当前名单的全部%1个条目。</source>
        <translation>The revised list has no entries: accepting Removed deletes all %1 entries of the current list.</translation>
    </message>
    <message>
        <source>更改</source>
        <translation>Changes</translation>
    </message>
    <message>
        <source>使用新名单中的ID</source>
        <translation>Use the revised list&apos;s IDs</translation>
    </message>
    <message>
        <source>不勾选时，保留的条目保持原来的ID（座位）；新增的条目在其ID空出时使用新名单中的ID。</source>
        <translation>Unticked, entries kept keep their IDs (their seats); added entries take the revised list&apos;s ID when it is free.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>新名单与当前名单相同，没有需要更新的内容。</source>
        <translation>The revised list is the same as the current one: nothing to update.</translation>
    </message>
    <message>
        <source>新名单没有条目。确定删除当前名单的全部%1个条目吗？</source>
        <translation>The revised list has no entries. Delete all %1 entries of the current list?</translation>
    </message>
</context>
<context>
    <name>delvora::NetworkDialog</name>
    <message>
        <source>网络设置</source>
        <translation>Network settings</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>网卡</source>
        <translation>Adapter</translation>
    </message>
    <message>
        <source>网卡选择</source>
        <translation>Network adapter</translation>
    </message>
    <message>
        <source>网卡：</source>
        <translation>Adapter:</translation>
    </message>
    <message>
        <source>MAC：</source>
        <translation>MAC:</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>IP地址：</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>使用固定IP</source>
        <translation>Use fixed IP</translation>
    </message>
    <message>
        <source>搜索范围</source>
        <translation>Search ranges</translation>
    </message>
    <message>
        <source>本机所在网段</source>
        <translation>The local network</translation>
    </message>
    <message>
        <source>检测在线桌牌时搜索的地址：网段或起止地址，用逗号分隔，例如 10.1.0.0/22, 10.2.5.1-10.2.5.200，最多4096个地址；留空为本机所在网段</source>
        <translation>The addresses “Find plates” searches: networks or first-last ranges separated by commas, e.g. 10.1.0.0/22, 10.2.5.1-10.2.5.200, up to 4096 addresses; empty for the local network</translation>
    </message>
    <message>
        <source>搜索范围：</source>
        <translation>Search ranges:</translation>
    </message>
</context>
<context>
    <name>delvora::NewPlanDialog</name>
    <message>
        <source>新建座位图</source>
        <translation>New room plan</translation>
    </message>
    <message>
        <source>主席台：</source>
        <translation>Dais:</translation>
    </message>
    <message>
        <source>主席台座位数</source>
        <translation>Seats on the dais</translation>
    </message>
    <message>
        <source>座</source>
        <translation>seats</translation>
    </message>
    <message>
        <source>课桌式：</source>
        <translation>Classroom:</translation>
    </message>
    <message>
        <source>课桌式排数</source>
        <translation>Classroom rows</translation>
    </message>
    <message>
        <source>排 ×</source>
        <translation>rows ×</translation>
    </message>
    <message>
        <source>课桌式每排座位数</source>
        <translation>Classroom seats per row</translation>
    </message>
    <message>
        <source>过道在第几座之后，0为无过道</source>
        <translation>Aisle after which seat (0: no aisle)</translation>
    </message>
    <message>
        <source>U形：</source>
        <translation>U-shape:</translation>
    </message>
    <message>
        <source>U形每侧座位数</source>
        <translation>U-shape seats per side</translation>
    </message>
    <message>
        <source>座每侧 +</source>
        <translation>per side +</translation>
    </message>
    <message>
        <source>U形底边座位数</source>
        <translation>U-shape seats at the base</translation>
    </message>
    <message>
        <source>座底边</source>
        <translation>at the base</translation>
    </message>
    <message>
        <source>回字形：</source>
        <translation>Hollow square:</translation>
    </message>
    <message>
        <source>回字形左右每边座位数</source>
        <translation>Hollow square seats on the left and right sides</translation>
    </message>
    <message>
        <source>座左右 +</source>
        <translation>left and right +</translation>
    </message>
    <message>
        <source>回字形上下每边座位数</source>
        <translation>Hollow square seats on the top and bottom sides</translation>
    </message>
    <message>
        <source>座上下</source>
        <translation>top and bottom</translation>
    </message>
    <message>
        <source>圆桌：</source>
        <translation>Round tables:</translation>
    </message>
    <message>
        <source>圆桌桌数</source>
        <translation>Number of round tables</translation>
    </message>
    <message>
        <source>桌 ×</source>
        <translation>tables ×</translation>
    </message>
    <message>
        <source>每桌座位数</source>
        <translation>Seats per table</translation>
    </message>
    <message>
        <source>起始ID：</source>
        <translation>First ID:</translation>
    </message>
    <message>
        <source>起始ID</source>
        <translation>First ID</translation>
    </message>
    <message>
        <source>编号顺序</source>
        <translation>Numbering</translation>
    </message>
    <message>
        <source>从左到右逐排编号</source>
        <translation>Row by row, left to right</translation>
    </message>
    <message>
        <source>S形编号</source>
        <translation>S-shape</translation>
    </message>
    <message>
        <source>编号顺序：</source>
        <translation>Numbering:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>座，过道位于第</source>
        <translation>seats; aisle after seat</translation>
    </message>
    <message>
        <source>座后（0为无过道）</source>
        <translation>(0: no aisle)</translation>
    </message>
</context>
<context>
    <name>delvora::PrintCommands</name>
    <message>
        <source>不打印背景</source>
        <translation>No background</translation>
    </message>
    <message>
        <source>边距：</source>
        <translation>Margin:</translation>
    </message>
    <message>
        <source>边距</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>导出PDF…</source>
        <translation>Export PDF…</translation>
    </message>
    <message>
        <source>正在导出PDF…</source>
        <translation>Exporting PDF…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>打印桌签…</source>
        <translation>Print table cards…</translation>
    </message>
    <message>
        <source>打印检查表…</source>
        <translation>Print check sheet…</translation>
    </message>
    <message>
        <source>导出桌签PDF…</source>
        <translation>Export table cards as PDF…</translation>
    </message>
    <message>
        <source>导出检查表PDF…</source>
        <translation>Export check sheet as PDF…</translation>
    </message>
    <message>
        <source>最小字号：</source>
        <translation>Smallest text:</translation>
    </message>
    <message>
        <source>最小字号</source>
        <translation>Smallest text</translation>
    </message>
    <message>
        <source>一页</source>
        <translation>One page</translation>
    </message>
    <message>
        <source>座位图文字的最小字号；更大时座位图分多页打印</source>
        <translation>The smallest text size of the printed room plan; when it would be smaller on one page, the plan is printed over several pages</translation>
    </message>
    <message>
        <source>打印座位图…</source>
        <translation>Print room plan…</translation>
    </message>
    <message>
        <source>导出座位图PDF…</source>
        <translation>Export room plan as PDF…</translation>
    </message>
</context>
<context>
    <name>delvora::RoomPlanWindow</name>
    <message>
        <source>座位图</source>
        <translation>Room plan</translation>
    </message>
    <message>
        <source>新建座位图…</source>
        <translation>New room plan…</translation>
    </message>
    <message>
        <source>排座顺序</source>
        <translation>Seating order</translation>
    </message>
    <message>
        <source>居中·先左后右</source>
        <translation>Centre, then left, right</translation>
    </message>
    <message>
        <source>居中·先右后左</source>
        <translation>Centre, then right, left</translation>
    </message>
    <message>
        <source>从左到右</source>
        <translation>Left to right</translation>
    </message>
    <message>
        <source>蛇形</source>
        <translation>Snake</translation>
    </message>
    <message>
        <source>排座</source>
        <translation>Seat by rank</translation>
    </message>
    <message>
        <source>网络更新</source>
        <translation>Send to plates</translation>
    </message>
    <message>
        <source>所选座位的桌牌；未选座位时全部桌牌</source>
        <translation>The plates of the selected seats; every plate when no seat is selected</translation>
    </message>
    <message>
        <source>编辑座位</source>
        <translation>Edit seats</translation>
    </message>
    <message>
        <source>拖动或按Ctrl+方向键移动座位</source>
        <translation>Drag a seat or press Ctrl+arrow to move it</translation>
    </message>
    <message>
        <source>添加座位</source>
        <translation>Add seat</translation>
    </message>
    <message>
        <source>删除座位</source>
        <translation>Remove seat</translation>
    </message>
    <message>
        <source>座位名称</source>
        <translation>Seat label</translation>
    </message>
    <message>
        <source>座位ID</source>
        <translation>Seat ID</translation>
    </message>
    <message>
        <source>座位</source>
        <translation>Seats</translation>
    </message>
    <message>
        <source>图例</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>在线</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>已更新</source>
        <translation>Updated</translation>
    </message>
    <message>
        <source>更新中</source>
        <translation>Updating</translation>
    </message>
    <message>
        <source>传输失败/未连接</source>
        <translation>Transfer failed / not connected</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>不在名单中</source>
        <translation>Not in the name list</translation>
    </message>
    <message>
        <source>未找到</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>未安排座位</source>
        <translation>Without a seat</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>未安排座位（%1）</source>
        <translation>Without a seat (%1)</translation>
    </message>
    <message>
        <source>发送更改</source>
        <translation>Send changes</translation>
    </message>
    <message>
        <source>所选座位中待更新的桌牌；未选座位时全部待更新的桌牌</source>
        <translation>The out-of-date plates of the selected seats; every out-of-date plate when no seat is selected</translation>
    </message>
    <message>
        <source>待更新</source>
        <translation>Out of date</translation>
    </message>
    <message>
        <source>会前检查</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>缺席</source>
        <translation>Absent</translation>
    </message>
    <message>
        <source>取消缺席</source>
        <translation>Present</translation>
    </message>
    <message>
        <source>固定座位</source>
        <translation>Fix seat</translation>
    </message>
    <message>
        <source>取消固定</source>
        <translation>Unfix seat</translation>
    </message>
</context>
<context>
    <name>delvora::SeatView</name>
    <message>
        <source>▲ 前方（讲台、屏幕）</source>
        <translation>▲ Front (stage, screen)</translation>
    </message>
    <message>
        <source>ID重复</source>
        <translation>Duplicate ID</translation>
    </message>
</context>
<context>
    <name>integertext</name>
    <message>
        <source>请输入一个整数。</source>
        <translation>Enter a whole number.</translation>
    </message>
</context>
<context>
    <name>listmerge</name>
    <message>
        <source>新增</source>
        <translation>Added</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Changed</translation>
    </message>
    <message>
        <source>顺序变化</source>
        <translation>Moved</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1：%2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message>
        <source>；</source>
        <comment>between changed fields</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>更新名单</source>
        <translation>Update List</translation>
    </message>
</context>
<context>
    <name>meetingcheck</name>
    <message>
        <source>第%1行超出</source>
        <translation>row %1 does not fit</translation>
    </message>
    <message>
        <source>无ID</source>
        <translation>no ID</translation>
    </message>
    <message>
        <source>序号 %1 · %2 · %3</source>
        <translation>No. %1 · %2 · %3</translation>
    </message>
    <message>
        <source>座位 %1 · %2</source>
        <translation>Seat %1 · %2</translation>
    </message>
    <message>
        <source>未找到</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>与序号 %1 同ID</source>
        <translation>same ID as no. %1</translation>
    </message>
    <message>
        <source>与座位 %1 同ID</source>
        <translation>same ID as seat %1</translation>
    </message>
    <message>
        <source>缺席但仍有ID</source>
        <translation>absent but still has an ID</translation>
    </message>
    <message>
        <source>缺席，座位 %1 仍空着留给他</source>
        <translation>absent; seat %1 is still kept empty</translation>
    </message>
    <message>
        <source>没有座位的名单</source>
        <translation>Entries without a seat</translation>
    </message>
    <message>
        <source>没有名单的座位</source>
        <translation>Seats without an entry</translation>
    </message>
    <message>
        <source>离线或未找到的桌牌</source>
        <translation>Plates offline or not found</translation>
    </message>
    <message>
        <source>待更新的桌牌</source>
        <translation>Plates out of date</translation>
    </message>
    <message>
        <source>重复的ID</source>
        <translation>Shared IDs</translation>
    </message>
    <message>
        <source>文字超出</source>
        <translation>Texts that do not fit</translation>
    </message>
    <message>
        <source>缺席仍占座位</source>
        <translation>Absent but seated</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>✔ 一切就绪</source>
        <translation>✔ All ready</translation>
    </message>
    <message>
        <source>%1 项需要处理</source>
        <translation>%1 to see to</translation>
    </message>
</context>
<context>
    <name>meetingtexts</name>
    <message>
        <source>打开会议“%1”失败：%2</source>
        <translation>Cannot open the meeting “%1”: %2</translation>
    </message>
    <message>
        <source>保存会议“%1”失败：%2</source>
        <translation>Cannot save the meeting “%1”: %2</translation>
    </message>
    <message>
        <source>此会议文件由较新版本创建，无法打开。</source>
        <translation>This meeting file was made by a newer version and cannot be opened.</translation>
    </message>
    <message>
        <source>文件不是会议文件（第一个条目应为“mimetype”，内容为“%1”）。</source>
        <translation>The file is not a meeting file (its first entry must be “mimetype” holding “%1”).</translation>
    </message>
    <message>
        <source>文件不存在。</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>这是一个文件夹，不是文件。</source>
        <translation>This is a folder, not a file.</translation>
    </message>
    <message>
        <source>文件过大。</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>无法读取文件：%1</source>
        <translation>The file cannot be read: %1</translation>
    </message>
    <message>
        <source>“%1”不是正确的JSON（第%2个字节处）。</source>
        <translation>“%1” is not valid JSON (at byte %2).</translation>
    </message>
    <message>
        <source>“%1”的内容不是JSON对象。</source>
        <translation>“%1” does not hold a JSON object.</translation>
    </message>
    <message>
        <source>“%1”中缺少“%2”。</source>
        <translation>“%1” lacks “%2”.</translation>
    </message>
    <message>
        <source>“%1”中“%2”的类型不对。</source>
        <translation>“%2” in “%1” has the wrong type.</translation>
    </message>
    <message>
        <source>“%1”中“%2”的值超出范围。</source>
        <translation>“%2” in “%1” is out of range.</translation>
    </message>
    <message>
        <source>“%1”不是JPEG图片。</source>
        <translation>“%1” is not a JPEG picture.</translation>
    </message>
    <message>
        <source>文件夹不存在。</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>同名的文件夹已存在。</source>
        <translation>A folder of that name is in the way.</translation>
    </message>
    <message>
        <source>会议已修改，是否保存？</source>
        <translation>The meeting has changed. Save it?</translation>
    </message>
    <message>
        <source>会议文件(*.delvora)|*.delvora||</source>
        <translation>Meeting files (*.delvora)|*.delvora||</translation>
    </message>
    <message>
        <source>新会议</source>
        <translation>New meeting</translation>
    </message>
    <message>
        <source>找不到文件：%1</source>
        <translation>The file is gone: %1</translation>
    </message>
    <message>
        <source>“%1”中“%2”与“%3”重叠。</source>
        <translation>“%2” and “%3” in “%1” overlap.</translation>
    </message>
</context>
<context>
    <name>namelisttexts</name>
    <message>
        <source>打开Excel文档失败！</source>
        <translation>Cannot open the Excel file!</translation>
    </message>
    <message>
        <source>打开Excel过程出错！</source>
        <translation>Cannot read the Excel file: </translation>
    </message>
    <message>
        <source>正在读取名单“%1”…</source>
        <translation>Reading the name list “%1”…</translation>
    </message>
    <message>
        <source>工作表“Sheet1”少于4列。</source>
        <translation>Sheet “Sheet1” has fewer than 4 columns.</translation>
    </message>
    <message>
        <source>没有打开的工作簿。</source>
        <translation>No workbook is open.</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>单位名称</source>
        <translation>Organization</translation>
    </message>
    <message>
        <source>名字</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>职位</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>名单文件 (*.xls *.xlsx *.xlsm *.ods *.csv *.txt)|*.xls;*.xlsx;*.xlsm;*.ods;*.csv;*.txt|Eexel 97-2003工作簿(*.xls)|*.xls||</source>
        <translation>Name lists (*.xls *.xlsx *.xlsm *.ods *.csv *.txt)|*.xls;*.xlsx;*.xlsm;*.ods;*.csv;*.txt|Excel 97-2003 workbook (*.xls)|*.xls||</translation>
    </message>
    <message>
        <source>ID为空</source>
        <translation>No ID</translation>
    </message>
    <message>
        <source>ID超出范围 0-9999</source>
        <translation>ID outside 0-9999</translation>
    </message>
    <message>
        <source>与第%1行ID重复</source>
        <translation>Same ID as row %1</translation>
    </message>
    <message>
        <source>打开表格</source>
        <translation>Open list</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>交换座位</source>
        <translation>Swap seats</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>保存名单</source>
        <translation>Save list</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>确定删除选中的%1条名单吗？</source>
        <translation>Remove the %1 selected entries?</translation>
    </message>
    <message>
        <source>名单已修改，是否保存？</source>
        <translation>The name list has changed. Save it?</translation>
    </message>
    <message>
        <source>保存名单失败：</source>
        <translation>Cannot save the name list: </translation>
    </message>
    <message>
        <source>Excel 工作簿(*.xlsx)|*.xlsx|CSV UTF-8(逗号分隔)(*.csv)|*.csv||</source>
        <translation>Excel workbook (*.xlsx)|*.xlsx|CSV UTF-8, comma separated (*.csv)|*.csv||</translation>
    </message>
    <message>
        <source>名单.xlsx</source>
        <translation>names.xlsx</translation>
    </message>
    <message>
        <source>第%1行文字超出显示区域</source>
        <translation>Text of row %1 does not fit on the plate</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between row numbers</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>有%1个名单的文字超出显示区域，是否继续？</source>
        <translation>The text of %1 entries does not fit on the plate. Continue anyway?</translation>
    </message>
    <message>
        <source>缺席</source>
        <translation>Absent</translation>
    </message>
    <message>
        <source>取消缺席</source>
        <translation>Present</translation>
    </message>
</context>
<context>
    <name>netcfgtexts</name>
    <message>
        <source>找不到配置文件</source>
        <translation>The settings file is missing</translation>
    </message>
    <message>
        <source>读取配置失败</source>
        <translation>Cannot read the settings</translation>
    </message>
    <message>
        <source>保存配置失败</source>
        <translation>Cannot save the settings</translation>
    </message>
</context>
<context>
    <name>nettexts</name>
    <message>
        <source>请选择要修改的桌牌</source>
        <translation>Select the plate to change</translation>
    </message>
    <message>
        <source>ID范围为：0-9999</source>
        <translation>The ID must be 0-9999</translation>
    </message>
    <message>
        <source>是否将ID: %1 修改为 %2 ?</source>
        <translation>Change ID %1 to %2?</translation>
    </message>
    <message>
        <source>修改ID成功</source>
        <translation>ID changed</translation>
    </message>
    <message>
        <source>修改ID失败</source>
        <translation>The ID change failed</translation>
    </message>
    <message>
        <source>修改ID超时</source>
        <translation>The plate did not answer the ID change</translation>
    </message>
    <message>
        <source>确认修改IP？<byte value="xd"/>
修改后请重启桌牌</source>
        <translation>Change the plate’s address?<byte value="xd"/>
Restart the plate afterwards.</translation>
    </message>
    <message>
        <source>请选择要恢复出厂设置的桌牌</source>
        <translation>Select the plates to reset to factory defaults</translation>
    </message>
    <message>
        <source>是否确定将以下%1台桌牌恢复出厂设置？<byte value="xd"/>
</source>
        <translation>Reset these %1 plates to factory defaults?<byte value="xd"/>
</translation>
    </message>
    <message>
        <source><byte value="xd"/>
恢复出厂设置会清空ID、IP和显示内容。</source>
        <translation><byte value="xd"/>
A factory reset clears the ID, the IP address and the shown texts.</translation>
    </message>
    <message>
        <source>发送恢复出厂设置指令完成</source>
        <translation>Factory reset sent</translation>
    </message>
    <message>
        <source>未设置本机IP，请先在“设置→网络”中选择网卡</source>
        <translation>No local IP address: choose the adapter in “Settings → Network” first</translation>
    </message>
    <message>
        <source>名字</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>在线</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>更新中 %1%</source>
        <translation>Updating %1%</translation>
    </message>
    <message>
        <source>已更新 </source>
        <translation>Updated </translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>传输失败</source>
        <translation>Transfer failed</translation>
    </message>
    <message>
        <source>不在名单</source>
        <translation>Not in list</translation>
    </message>
    <message>
        <source>ID重复</source>
        <translation>Duplicate ID</translation>
    </message>
    <message>
        <source>搜索范围“%1”无法识别，请输入如 10.1.0.0/22 或 10.2.5.1-10.2.5.200 的范围</source>
        <translation>The search range “%1” is not understood: enter ranges such as 10.1.0.0/22 or 10.2.5.1-10.2.5.200</translation>
    </message>
    <message>
        <source>搜索范围共有%1个地址，最多%2个</source>
        <translation>The search ranges hold %1 addresses; at most %2 are allowed</translation>
    </message>
    <message>
        <source>搜索范围太长，最多%1个字符</source>
        <translation>The search ranges are too long: at most %1 characters</translation>
    </message>
    <message>
        <source>保存搜索范围失败</source>
        <translation>Could not save the search ranges</translation>
    </message>
    <message>
        <source>名单 %1</source>
        <translation>List %1</translation>
    </message>
    <message>
        <source>在线 %1</source>
        <translation>Online %1</translation>
    </message>
    <message>
        <source>离线 %1</source>
        <translation>Offline %1</translation>
    </message>
    <message>
        <source>更新中 %1</source>
        <translation>Updating %1</translation>
    </message>
    <message>
        <source>已更新 %1</source>
        <translation>Updated %1</translation>
    </message>
    <message>
        <source>未连接 %1</source>
        <translation>Not connected %1</translation>
    </message>
    <message>
        <source>传输失败 %1</source>
        <translation>Transfer failed %1</translation>
    </message>
    <message>
        <source>不在名单 %1</source>
        <translation>Not in list %1</translation>
    </message>
    <message>
        <source>待更新</source>
        <translation>Out of date</translation>
    </message>
    <message>
        <source>待更新 %1</source>
        <translation>Out of date %1</translation>
    </message>
</context>
<context>
    <name>printtexts</name>
    <message>
        <source>名单为空，没有可打印的内容。</source>
        <translation>The name list is empty: there is nothing to print.</translation>
    </message>
    <message>
        <source>无法写入文件“%1”。</source>
        <translation>Cannot write the file “%1”.</translation>
    </message>
    <message>
        <source>PDF 文件(*.pdf)|*.pdf||</source>
        <translation>PDF file (*.pdf)|*.pdf||</translation>
    </message>
    <message>
        <source>桌签.pdf</source>
        <translation>table cards.pdf</translation>
    </message>
    <message>
        <source>检查表.pdf</source>
        <translation>check sheet.pdf</translation>
    </message>
    <message>
        <source>没有座位图可打印，请先新建座位图。</source>
        <translation>There is no room plan to print: make one with New room plan first.</translation>
    </message>
    <message>
        <source>座位图.pdf</source>
        <translation>room plan.pdf</translation>
    </message>
    <message>
        <source>▲ 前方（主席台方向）</source>
        <translation>▲ Front (towards the dais)</translation>
    </message>
    <message>
        <source>第%1页/共%2页 第%3行第%4列</source>
        <translation>Page %1 of %2, row %3, column %4</translation>
    </message>
</context>
<context>
    <name>roomplantexts</name>
    <message>
        <source>主席台</source>
        <translation>Dais</translation>
    </message>
    <message>
        <source>课桌式</source>
        <translation>Classroom</translation>
    </message>
    <message>
        <source>U形</source>
        <translation>U-shape</translation>
    </message>
    <message>
        <source>回字形</source>
        <translation>Hollow square</translation>
    </message>
    <message>
        <source>圆桌</source>
        <translation>Round tables</translation>
    </message>
    <message>
        <source>主席台 %1</source>
        <translation>Dais %1</translation>
    </message>
    <message>
        <source>%1排%2座</source>
        <translation>Row %1 seat %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1桌 %2</source>
        <translation>Table %1 seat %2</translation>
    </message>
    <message>
        <source>排座</source>
        <translation>Seat by rank</translation>
    </message>
    <message>
        <source>空位</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>未找到</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>ID重复</source>
        <translation>Duplicate ID</translation>
    </message>
    <message>
        <source>%1，ID %2，%3，%4</source>
        <translation>%1, ID %2, %3, %4</translation>
    </message>
    <message>
        <source>%1，ID %2，%3，%4，%5</source>
        <translation>%1, ID %2, %3, %4, %5</translation>
    </message>
    <message>
        <source>座位图最多%1个座位。</source>
        <translation>A room plan has at most %1 seats.</translation>
    </message>
    <message>
        <source>座位的ID超出0-9999。</source>
        <translation>Seat IDs must lie within 0-9999.</translation>
    </message>
    <message>
        <source>座位图没有座位。</source>
        <translation>The room plan has no seats.</translation>
    </message>
    <message>
        <source>新建座位图</source>
        <translation>New room plan</translation>
    </message>
    <message>
        <source>移动座位</source>
        <translation>Move seat</translation>
    </message>
    <message>
        <source>座位ID</source>
        <translation>Seat ID</translation>
    </message>
    <message>
        <source>座位名称</source>
        <translation>Seat label</translation>
    </message>
    <message>
        <source>添加座位</source>
        <translation>Add seat</translation>
    </message>
    <message>
        <source>删除座位</source>
        <translation>Remove seat</translation>
    </message>
    <message>
        <source>固定座位</source>
        <translation>Fix seat</translation>
    </message>
    <message>
        <source>取消固定</source>
        <translation>Unfix seat</translation>
    </message>
    <message>
        <source>%1，固定座位</source>
        <translation>%1, fixed seat</translation>
    </message>
</context>
<context>
    <name>spreadsheettexts</name>
    <message>
        <source>文件不是可读取的表格（.xls、.xlsx、.ods或.csv）。</source>
        <translation>The file is not a readable list (.xls, .xlsx, .ods or .csv).</translation>
    </message>
    <message>
        <source>压缩包已损坏或不完整。</source>
        <translation>The archive is damaged or incomplete.</translation>
    </message>
    <message>
        <source>文件中缺少“%1”。</source>
        <translation>The file lacks “%1”.</translation>
    </message>
    <message>
        <source>“%1”解压后过大，可能是恶意文件。</source>
        <translation>“%1” unpacks far too large; the file may be malicious.</translation>
    </message>
    <message>
        <source>“%1”已损坏。</source>
        <translation>“%1” is damaged.</translation>
    </message>
    <message>
        <source>“%1”含有文档类型或实体声明，拒绝读取。</source>
        <translation>“%1” declares a document type or entities; not read.</translation>
    </message>
    <message>
        <source>“%1”的嵌套层次过深。</source>
        <translation>“%1” is nested too deeply.</translation>
    </message>
    <message>
        <source>“%1”不是正确的XML：%2</source>
        <translation>“%1” is not valid XML: %2</translation>
    </message>
    <message>
        <source>工作表“Sheet1”中的单元格位置“%1”无效。</source>
        <translation>Sheet “Sheet1” has an invalid cell position “%1”.</translation>
    </message>
    <message>
        <source>工作表“Sheet1”中单元格“%1”的值无效。</source>
        <translation>Cell “%1” of sheet “Sheet1” has an invalid value.</translation>
    </message>
    <message>
        <source>工作表“Sheet1”中单元格“%1”引用的共享字符串不存在。</source>
        <translation>Cell “%1” of sheet “Sheet1” refers to a shared string that does not exist.</translation>
    </message>
    <message>
        <source>“%1”声明的数目与内容不符。</source>
        <translation>“%1” declares a count that does not match its content.</translation>
    </message>
    <message>
        <source>工作表“Sheet1”超过1048576行。</source>
        <translation>Sheet “Sheet1” has more than 1048576 rows.</translation>
    </message>
    <message>
        <source>文本文件第%1行的引号没有结束。</source>
        <translation>Line %1 of the text file has an unclosed quote.</translation>
    </message>
    <message>
        <source>文本文件第%1行含有空字符（NUL）。</source>
        <translation>Line %1 of the text file holds a NUL character.</translation>
    </message>
    <message>
        <source>文本文件第%1行过长。</source>
        <translation>Line %1 of the text file is too long.</translation>
    </message>
    <message>
        <source>文本文件混用了UTF-8和GBK编码。</source>
        <translation>The text file mixes UTF-8 and GBK encodings.</translation>
    </message>
    <message>
        <source>文本文件的编码无法识别（只能读取UTF-8、UTF-16和GBK）。</source>
        <translation>The text file&apos;s encoding is not recognised (only UTF-8, UTF-16 and GBK can be read).</translation>
    </message>
    <message>
        <source>文件不是Excel 97-2003工作簿。</source>
        <translation>The file is not an Excel 97-2003 workbook.</translation>
    </message>
    <message>
        <source>工作簿文件已损坏。</source>
        <translation>The workbook file is damaged.</translation>
    </message>
    <message>
        <source>文件中没有工作簿数据。</source>
        <translation>The file holds no workbook data.</translation>
    </message>
    <message>
        <source>不支持此Excel版本，只能读取Excel 95和97-2003工作簿。</source>
        <translation>This Excel version is not supported; only Excel 95 and 97-2003 workbooks can be read.</translation>
    </message>
    <message>
        <source>工作簿有密码保护，无法读取。</source>
        <translation>The workbook is password-protected and cannot be read.</translation>
    </message>
    <message>
        <source>工作簿数据已损坏。</source>
        <translation>The workbook data is damaged.</translation>
    </message>
    <message>
        <source>找不到工作表“Sheet1”。</source>
        <translation>There is no sheet “Sheet1”.</translation>
    </message>
    <message>
        <source>工作表“Sheet1”的数据已损坏。</source>
        <translation>The data of sheet “Sheet1” is damaged.</translation>
    </message>
</context>
<context>
    <name>updatetexts</name>
    <message>
        <source>没有可显示的文字！</source>
        <translation>There is no text to show!</translation>
    </message>
    <message>
        <source>选择的桌牌不在线!</source>
        <translation>The selected plate is not online!</translation>
    </message>
    <message>
        <source>打开文件失败</source>
        <translation>Cannot open the file</translation>
    </message>
    <message>
        <source>等待桌牌连接超时！</source>
        <translation>The plate did not connect in time!</translation>
    </message>
    <message>
        <source>更新过程出现错误！</source>
        <translation>The update failed!</translation>
    </message>
    <message>
        <source>所有桌牌已是最新。</source>
        <translation>All plates are up to date.</translation>
    </message>
    <message>
        <source>将更新%1块桌牌，是否继续？</source>
        <translation>%1 plates will be updated. Continue?</translation>
    </message>
</context>
<context>
    <name>usbtexts</name>
    <message>
        <source>没有可显示的文字！</source>
        <translation>There is no text to show!</translation>
    </message>
    <message>
        <source>创建文件夹失败！</source>
        <translation>Cannot create the folder!</translation>
    </message>
    <message>
        <source>生成U盘文件成功</source>
        <translation>USB drive files written</translation>
    </message>
    <message>
        <source>有%1张图片保存失败！</source>
        <translation>%1 pictures could not be saved!</translation>
    </message>
    <message>
        <source>生成ID配置文档成功！</source>
        <translation>ID file written!</translation>
    </message>
    <message>
        <source>删除旧文件失败！</source>
        <translation>Cannot delete the old files!</translation>
    </message>
    <message>
        <source>生成IP文件失败，请检查Excel格式！</source>
        <translation>Cannot write the IP files: check the Excel layout!</translation>
    </message>
    <message>
        <source>生成IP文件失败！</source>
        <translation>Cannot write the IP files!</translation>
    </message>
    <message>
        <source>生成IP文件完成！</source>
        <translation>IP files written!</translation>
    </message>
</context>
</TS>
